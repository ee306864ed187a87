#pragma once
// The member design record: everything a design option finds about one
// member (its loads per span, up to eleven candidate sections with their
// properties, stresses, allowable values and check ratios, and the chosen
// one), written to and read back from the design files as text. `mdes` serves
// every option; `tdes` adds what only timber members carry (plies, adjustment
// factors, grade values, bearing lengths). The program holds one record of
// each kind, as static members of the option classes, and designs, reads back
// and reports one member at a time in it.
//
// Internal units throughout: inches, pounds, psi, pound-inches. Ratios are
// stored in hundredths (0.87 as 87), adjustment factors in thousandths.

#include <cstdio>
#include <string>

// The numeric fields of the base record, value-initialised by zero().
struct mdesFields {
    static constexpr int Solutions = 11; // up to 10 kept designs and the slot being checked
    static constexpr int Spans = 15;
    static constexpr int Points = 16; // span end points

    short padding = 0; // lines the derived record writes after the base record
    char critical_equation[Solutions][Spans][35] = {};
    char leftconnectname[Solutions][Spans][20] = {};
    char rightconnectname[Solutions][Spans][20] = {};
    short desopt = 0, elemno = 0, proptype = 0, group = 0, mattype = 0, number = 1, numspans = 1, isroof = 0,
          pick = 0, num_sols = 0, isleftcant = 0, isrightcant = 0;
    short status[Solutions] = {};
    // 1-based envelope numbers of the governing values.
    short critical_comb[Solutions][Spans] = {};
    short axcomb[Solutions][Spans] = {}, fbxcomb[Solutions][Spans] = {}, fbycomb[Solutions][Spans] = {},
          fvxcomb[Solutions][Spans] = {}, fvycomb[Solutions][Spans] = {};
    short maxreactcombx[Solutions][Points] = {}, maxreactcomby[Solutions][Points] = {},
          minreactcombx[Solutions][Points] = {}, minreactcomby[Solutions][Points] = {};
    short llcombx[Solutions][Spans] = {}, llcomby[Solutions][Spans] = {}, tlcombx[Solutions][Spans] = {},
          tlcomby[Solutions][Spans] = {};
    short critical_ratio[Solutions][Spans] = {};
    short axratio[Solutions][Spans] = {}, fbxratio[Solutions][Spans] = {}, fbyratio[Solutions][Spans] = {},
          fvxratio[Solutions][Spans] = {}, fvyratio[Solutions][Spans] = {};
    short reactratiox[Solutions][Points] = {}, reactratioy[Solutions][Points] = {};
    short llratiox[Solutions][Spans] = {}, llratioy[Solutions][Spans] = {}, tlratiox[Solutions][Spans] = {},
          tlratioy[Solutions][Spans] = {};
    float modx[Solutions] = {}, mody[Solutions] = {}, modz[Solutions] = {}, shearmodx[Solutions] = {},
          shearmody[Solutions] = {};
    float AxialCapactity[Solutions][Spans] = {};
    float length = 0, spacing = 0, density = 0, therm = 0;
    float spanlength[Spans] = {}, tribarea[Spans] = {}, axial[Spans] = {}, shearlx[Spans] = {},
          shearly[Spans] = {}, shearrx[Spans] = {}, shearry[Spans] = {};
    float maxrx[Points] = {}, maxry[Points] = {}, minrx[Points] = {}, minry[Points] = {};
    float mlx[Spans] = {}, mly[Spans] = {}, mrx[Spans] = {}, mry[Spans] = {}, mmaxx[Spans] = {},
          mmaxxy[Spans] = {};
    float area[Solutions] = {}, depth[Solutions] = {}, width[Solutions] = {}, ix[Solutions] = {},
          iy[Solutions] = {}, sx[Solutions] = {}, sy[Solutions] = {}, iz[Solutions] = {}, ixy[Solutions] = {},
          sfx[Solutions] = {}, sfy[Solutions] = {}, cw[Solutions] = {};
    // Allowable deflections per span (span over the option's ratio).
    float totdeflx[Spans] = {}, totdefly[Spans] = {}, lldeflx[Spans] = {}, lldefly[Spans] = {};
    float fa[Solutions][Spans] = {}, fbx[Solutions][Spans] = {}, fby[Solutions][Spans] = {},
          fvx[Solutions][Spans] = {}, fvy[Solutions][Spans] = {};
    float Fa[Solutions][Spans] = {}, Fbx[Solutions][Spans] = {}, Fby[Solutions][Spans] = {},
          Fvx[Solutions][Spans] = {}, Fvy[Solutions][Spans] = {};
    float fbc[Solutions][Points] = {}, Fbc[Solutions][Points] = {}, fbc_loc[Solutions][Points] = {};
    float fa_loc[Solutions][Spans] = {}, fvx_loc[Solutions][Spans] = {}, fvy_loc[Solutions][Spans] = {},
          fbx_loc[Solutions][Spans] = {}, fby_loc[Solutions][Spans] = {};
    float lldeflxloc[Solutions][Spans] = {}, lldeflyloc[Solutions][Spans] = {},
          tldeflxloc[Solutions][Spans] = {}, tldeflyloc[Solutions][Spans] = {};
    float mlldeflx[Solutions][Spans] = {}, mlldefly[Solutions][Spans] = {}, mtldeflx[Solutions][Spans] = {},
          mtldefly[Solutions][Spans] = {};
    float hanger1 = 0, hanger2 = 0;
};

class mdes : public mdesFields {
public:
    mdes();

    // Print flags of the solutions (kept by zero()), and the option and
    // member they were set for. The flags go by position and every member of
    // every option of a kind reads into this one record: another's flags
    // would mark whatever sections it holds at those positions.
    int sectionList[Solutions] = {};
    short listedOption = 0, listedMember = 0;
    std::string section_name[Solutions];
    std::string timber_type_name, timber_class_name, timber_grade, timber_description;
    std::string mark;

    void zero();
    // Every per-solution value of slot `from` into slot `to` (0..10); the
    // header and the print flags stay.
    void CopySolution(int from, int to);
    // Appends the record in its text form, in one write. A record of no
    // solution is written as one (its slot 0).
    void write(FILE* out);
    // The text form that write() writes, appended to `out`.
    void appendRecord(std::string& out);
    // Finds the record of (option, member) from the file's start and reads it;
    // 1, or -1 when there is none or a line does not hold its values.
    int read(FILE* in, int member, int option);

    // The member a design starts with (after zero): its option, element,
    // property, group, material, roof flag and spacing.
    void setMember(int optionNumber, int member, int propertyId, int elementGroup, int materialId, int isRoof,
                   double spacing);
    // Span `span` (0..14; others are ignored): its length, the cantilever
    // flags of its end codes (1 a left, 2 a right cantilever) and the
    // allowable deflections, span over ratio, doubled for a cantilever.
    void setSpan(int span, double spanLength, int endCodeX, int endCodeY, double liveLoadRatio,
                 double totalLoadRatio);
    int OkToPrint(int solution) const;
    void ClearSectionList();
    void SetSectionList(const char* name);

protected:
    // Reads one line (at most 511 characters, cut at the newline); false at
    // the end of the file.
    static bool readLine(FILE* in, std::string& line);
    int readBody(FILE* in);
};

// The per-solution values that only timber members carry.
struct tdesFields {
    static constexpr int Solutions = mdesFields::Solutions;
    static constexpr int Spans = mdesFields::Spans;
    static constexpr int Points = mdesFields::Points;
    static constexpr int Factors = 22;
    static constexpr int OppositeFaceBending = 15; // the slot of c described below
    static constexpr int SpanValues = 7;
    static constexpr int GradeValues = 13;

    short lcantplys[Solutions] = {}, rcantplys[Solutions] = {};
    short cflag[Solutions] = {}, billet[Solutions] = {}, cantflag[Solutions] = {};
    float tf[Solutions] = {}, tw[Solutions] = {};
    float maxlclen[Solutions] = {}, maxrclen[Solutions] = {};
    float brglen[Solutions][Points] = {};
    short layupreqd[Solutions][Spans] = {};
    short rjtype = 0;
    short numberunits[Solutions] = {};
    // c[s][k][0] is c1 ... c[s][k][21] is c22, in thousandths: CD, CF
    // bending, tension, compression, the six CM, 1, CL, Cv, Cfu, Cr, -, 1,
    // Cp x, Cp y, shear factor, 1, Cb of the support with the span's index.
    // c[s][k][15] is no factor: 1000, or where the grade gives the face
    // opposite Fbx's a value of its own (an unbalanced glulam layup's Fbx-)
    // minus that value in whole psi (oppositeFaceBending reads it).
    short c[Solutions][Spans][Factors] = {};
    // RB, FcEx, FcEy, FbE, Fc*, slenderness about x and about y.
    float spanvalue[Solutions][Spans][SpanValues] = {};
    // In the order of the text form: Emoda, Emodx, Emody, FaTens, FaComp,
    // Fbx, Fbrgx, Fvx, Fby, Fbrgy, Fvy, KcE, c.
    float gradevalue[Solutions][GradeValues] = {};
    float plyspacing[Solutions] = {};
    short stresstype = 0;
    int woodtype = 0;

    // The opposite face's own reference bending value of solution s, psi; 0
    // where the grade gives both faces one value.
    double oppositeFaceBending(int s, int span) const {
        const short value = c[s][span][OppositeFaceBending];
        return value < 0 ? -static_cast<double>(value) : 0.0;
    }
};

class tdes : public mdes, public tdesFields {
public:
    using mdesFields::Points;
    using mdesFields::Solutions;
    using mdesFields::Spans;

    tdes();
    void zero();
    void CopySolution(int from, int to);
    void write(FILE* out);
    void appendRecord(std::string& out);
    int read(FILE* in, int member, int option);
};
