#include "design/member_design_record.h"

#include "design/timber_factors.h"

#include "core/number_format.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

// The comment block that opens every base record: it documents the value
// order for a reader of the file; the data lines fix it.
const char* const baseComments[] = {
    "#desopt elemno numspans num_sols group proptype mattype number pick padding density modx mody modz "
    "poiss therm",
    "# timber_type_name",
    "# timber_class_name",
    "# timber_grade",
    "# timber_description",
    "#mark",
    "#isroof isleftcant isrightcant length spacing hanger1 hanger2",
    "#for each span",
    "#  spanlength tribarea axial shearlx shearly shearrx shearry",
    "#  mlx mly mrx mry mmaxx mmaxxy",
    "#  totdeflx totdefly lldeflx lldefly",
    "#for each span end point (numspans+1)",
    "#  maxrx maxry minrx minry",
    "#for each solution",
    "# section_name",
    "# status area depth width ix iy iz ixy sx sy sfx sfy cw",
    "#  modx mody modz shearmodx shearmody",
    "#   for each span",
    "#     critical equation",
    "#     leftconnectname",
    "#     rightconnectname",
    "#     critical ratio  combination",
    "#     fa fa_loc axcomb Fa AxialCapactity axratio",
    "#     fvx fvx_loc fvxcomb Fvx fvxratio",
    "#     fvy fvy_loc fvycomb Fvy fvyratio",
    "#     fbx fbx_loc fbxcomb Fbx fbxratio",
    "#     fby fby_loc fbycomb Fby fbyratio",
    "#     mlldeflx lldeflloc llcomb llratio",
    "#     mlldefly lldeflloc llcomb llratio",
    "#     mtldeflx tldeflloc tlcomb tlratio",
    "#     mtldefly tldeflloc tlcomb tlratio",
    "#     fbc fbc_loc Fbc",
    "#     maxreactcombx, minreactcombx reactratio",
    "#     maxreactcomby, minreactcomby reactratio",
    "#   next span",
    "#     fbc fbc_loc Fbc",
    "#   maxreactx, minreactx reactratio",
    "#   maxreacty, minreacty reactratio",
    "#next solution",
};

const char* const timberComments[] = {
    "#Timber Specific",
    "#rjtype",
    "#stresstype woodtype",
    "#for each solution",
    "# Ec Eb Ft Fc Fbb Fbrg Fvv",
    "# numberunits lcantplys rcantplys cflag billet cantflag maxlclen maxrclen tf tw plyspacing",
    "#  for each span",
    "#    layupreqd c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11 c12 c13 c14",
    "#    brglen",
    "#  next span",
    "#  brglen",
    "#next solution",
};

// Copies row `from` of a per-solution array into row `to`.
template <class T, std::size_t N> void copyRow(T (&rows)[N], int from, int to) {
    std::memcpy(&rows[to], &rows[from], sizeof rows[0]);
}

// Reads a line's values in order; every value must be there.
class LineScan {
public:
    explicit LineScan(const char* line) : at(line) {}
    LineScan& operator>>(short& out) {
        long v = 0;
        if (take(v)) out = static_cast<short>(v);
        return *this;
    }
    LineScan& operator>>(int& out) {
        long v = 0;
        if (take(v)) out = static_cast<int>(v);
        return *this;
    }
    LineScan& operator>>(float& out) {
        if (!ok) return *this;
        // The plain decimal numbers the writer makes are read by from_chars,
        // which rounds as strtof does; anything else (a sign '+', hex, inf,
        // a value out of range) goes to strtof itself.
        const char* start = skipBlanks(at);
        float v = 0;
        const std::from_chars_result r = std::from_chars(start, start + std::strlen(start), v);
        if (start[0] == '+' || r.ec != std::errc() || followsOn(r.ptr) || !std::isfinite(v)) {
            char* end = nullptr;
            v = std::strtof(at, &end);
            if (end == at) {
                ok = false;
                return *this;
            }
            out = v;
            at = end;
            return *this;
        }
        out = v;
        at = r.ptr;
        return *this;
    }
    explicit operator bool() const { return ok; }

private:
    bool take(long& v) {
        if (!ok) return false;
        const char* start = skipBlanks(at);
        const std::from_chars_result r = std::from_chars(start, start + std::strlen(start), v, 10);
        if (start[0] != '+' && r.ec == std::errc()) {
            at = r.ptr;
            return ok;
        }
        char* end = nullptr;
        v = std::strtol(at, &end, 10);
        if (end == at) ok = false;
        at = end;
        return ok;
    }
    // Where strtof and strtol start to read: past the white space.
    static const char* skipBlanks(const char* p) {
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
        return p;
    }
    // A number that runs on into letters, a point or an underscore is not
    // one from_chars reads whole as strtof would ("0x1p3").
    static bool followsOn(const char* p) {
        return std::isalnum(static_cast<unsigned char>(*p)) || *p == '.' || *p == '_';
    }
    const char* at;
    bool ok = true;
};

// The lines of a record's text form: values parted by one blank, whole
// numbers as "%d", reals in "%g"'s form with the digits that give the float
// back (printf's "%g" where its six digits do), texts as they stand.
class RecordLine {
public:
    explicit RecordLine(std::string& out) : out(out) {}

    RecordLine& value(int v) {
        separate();
        char digits[16];
        const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, v);
        out.append(digits, static_cast<std::size_t>(r.ptr - digits));
        return *this;
    }
    RecordLine& value(short v) { return value(static_cast<int>(v)); }
    RecordLine& value(float v) {
        separate();
        // Every digit of the float: the reports read their numbers back
        // from the file and print stresses and forces to hundredths.
        kel::appendFloatG(out, v);
        return *this;
    }
    RecordLine& text(const std::string& t) {
        out += t;
        return *this;
    }
    // A fixed field of the record, which a full field leaves unended.
    template <std::size_t N> RecordLine& field(const char (&t)[N]) {
        out.append(t, ::strnlen(t, N));
        return *this;
    }
    RecordLine& text(const char* t) {
        out += t;
        return *this;
    }
    RecordLine& end() {
        out += '\n';
        started = false;
        return *this;
    }
    // One whole line of the values.
    template <typename... Values> void operator()(Values... values) {
        (value(values), ...);
        end();
    }

private:
    void separate() {
        if (started) out += ' ';
        started = true;
    }
    std::string& out;
    bool started = false;
};

void copyText(char* out, std::size_t size, const char* line) {
    std::strncpy(out, line, size - 1);
    out[size - 1] = '\0';
}

} // namespace

// ---- mdes ---------------------------------------------------------------------

mdes::mdes() {
    zero();
}

void mdes::zero() {
    static_cast<mdesFields&>(*this) = mdesFields{};
    mark.clear();
    for (int s = 0; s < Solutions; ++s) {
        section_name[s] = "No Solution";
        // A placeholder section, so that a member without a solution still
        // has properties the analysis can use.
        area[s] = 10;
        depth[s] = 2;
        width[s] = 5;
        ix[s] = 21;
        iy[s] = 3;
        sx[s] = 21;
        sy[s] = 3;
        iz[s] = 1;
        for (int k = 0; k < Spans; ++k) critical_comb[s][k] = 1;
    }
}

void mdes::CopySolution(int from, int to) {
    if (from < 0 || from >= Solutions || to < 0 || to >= Solutions || from == to) return;
    section_name[to] = section_name[from];
    copyRow(status, from, to);
    for (auto* rows :
         {area, depth, width, ix, iy, sx, sy, iz, ixy, sfx, sfy, cw, modx, mody, modz, shearmodx, shearmody})
        rows[to] = rows[from];
    copyRow(critical_equation, from, to);
    copyRow(leftconnectname, from, to);
    copyRow(rightconnectname, from, to);
    copyRow(critical_comb, from, to);
    copyRow(critical_ratio, from, to);
    copyRow(axcomb, from, to);
    copyRow(fbxcomb, from, to);
    copyRow(fbycomb, from, to);
    copyRow(fvxcomb, from, to);
    copyRow(fvycomb, from, to);
    copyRow(maxreactcombx, from, to);
    copyRow(maxreactcomby, from, to);
    copyRow(minreactcombx, from, to);
    copyRow(minreactcomby, from, to);
    copyRow(llcombx, from, to);
    copyRow(llcomby, from, to);
    copyRow(tlcombx, from, to);
    copyRow(tlcomby, from, to);
    copyRow(axratio, from, to);
    copyRow(fbxratio, from, to);
    copyRow(fbyratio, from, to);
    copyRow(fvxratio, from, to);
    copyRow(fvyratio, from, to);
    copyRow(reactratiox, from, to);
    copyRow(reactratioy, from, to);
    copyRow(llratiox, from, to);
    copyRow(llratioy, from, to);
    copyRow(tlratiox, from, to);
    copyRow(tlratioy, from, to);
    copyRow(AxialCapactity, from, to);
    copyRow(fa, from, to);
    copyRow(fbx, from, to);
    copyRow(fby, from, to);
    copyRow(fvx, from, to);
    copyRow(fvy, from, to);
    copyRow(Fa, from, to);
    copyRow(Fbx, from, to);
    copyRow(Fby, from, to);
    copyRow(Fvx, from, to);
    copyRow(Fvy, from, to);
    copyRow(fbc, from, to);
    copyRow(Fbc, from, to);
    copyRow(fbc_loc, from, to);
    copyRow(fa_loc, from, to);
    copyRow(fvx_loc, from, to);
    copyRow(fvy_loc, from, to);
    copyRow(fbx_loc, from, to);
    copyRow(fby_loc, from, to);
    copyRow(lldeflxloc, from, to);
    copyRow(lldeflyloc, from, to);
    copyRow(tldeflxloc, from, to);
    copyRow(tldeflyloc, from, to);
    copyRow(mlldeflx, from, to);
    copyRow(mlldefly, from, to);
    copyRow(mtldeflx, from, to);
    copyRow(mtldefly, from, to);
}

int mdes::OkToPrint(int solution) const {
    if (listedOption != desopt || listedMember != elemno) return 0;
    if (solution < 0 || solution >= Solutions) solution = pick;
    return solution >= 0 && solution < Solutions ? sectionList[solution] : 0;
}

void mdes::ClearSectionList() {
    for (int& flag : sectionList) flag = 0;
}

void mdes::SetSectionList(const char* name) {
    if (!name) return;
    if (listedOption != desopt || listedMember != elemno) {
        ClearSectionList();
        listedOption = desopt;
        listedMember = elemno;
    }
    for (int s = 0; s < Solutions; ++s) {
        if (section_name[s] == name) {
            sectionList[s] = 1;
            return;
        }
    }
}

namespace {

// The record goes out in one write: fprintf's conversion of every value cost
// more than the design of the member. The text buffer is kept per thread and
// per record kind, so that its storage is reused from member to member.
template <class Record>
void writeInOneGo(Record& record, FILE* out) {
    thread_local std::string text;
    text.clear();
    record.appendRecord(text);
    std::fwrite(text.data(), 1, text.size(), out);
}

} // namespace

void mdes::write(FILE* out) {
    writeInOneGo(*this, out);
}

void mdes::appendRecord(std::string& out) {
    if (num_sols == 0) num_sols = 1;
    // The record never holds more than its arrays; a header saying otherwise
    // would make every later record of the file unreadable.
    const int n = numspans < 1 ? 1 : numspans > Spans ? Spans : numspans;
    const int s = num_sols > Solutions ? Solutions : num_sols;
    numspans = static_cast<short>(n);
    num_sols = static_cast<short>(s);
    RecordLine line(out);
    for (const char* comment : baseComments) line.text(comment).end();
    line(desopt, elemno, numspans, num_sols, group, proptype, mattype, number, pick, padding, density, therm);
    line.text(timber_type_name).end().text(timber_class_name).end().text(timber_grade).end();
    line.text(timber_description).end();
    // The mark goes out with a blank after it, and the reader keeps its line
    // whole, blank and all: a mark that ends in a blank already (one read
    // from a file) takes no second one, so that a record read and written
    // again is the same bytes.
    line.text(mark);
    if (mark.empty() || mark.back() != ' ') line.text(" ");
    line.end();
    line(isroof, isleftcant, isrightcant, length, spacing, hanger1, hanger2);
    for (int j = 0; j < n; ++j) {
        line(spanlength[j], tribarea[j], axial[j], shearlx[j], shearly[j], shearrx[j], shearry[j]);
        line(mlx[j], mly[j], mrx[j], mry[j], mmaxx[j], mmaxxy[j]);
        line(totdeflx[j], totdefly[j], lldeflx[j], lldefly[j]);
    }
    for (int j = 0; j <= n; ++j) line(maxrx[j], maxry[j], minrx[j], minry[j]);
    for (int i = 0; i < s; ++i) {
        line.text(section_name[i]).end();
        line(status[i], area[i], depth[i], width[i], ix[i], iy[i], iz[i], sx[i], sy[i], ixy[i], sfx[i],
             sfy[i], cw[i]);
        line(modx[i], mody[i], modz[i], shearmodx[i], shearmody[i]);
        auto points = [&](int j) {
            line(fbc[i][j], fbc_loc[i][j], Fbc[i][j]);
            line(maxreactcombx[i][j], minreactcombx[i][j], reactratiox[i][j]);
            line(maxreactcomby[i][j], minreactcomby[i][j], reactratioy[i][j]);
        };
        for (int j = 0; j < n; ++j) {
            line.field(critical_equation[i][j]).end().field(leftconnectname[i][j]).end();
            line.field(rightconnectname[i][j]).end();
            line(critical_ratio[i][j], critical_comb[i][j]);
            line(fa[i][j], fa_loc[i][j], axcomb[i][j], Fa[i][j], AxialCapactity[i][j], axratio[i][j]);
            line(fvx[i][j], fvx_loc[i][j], fvxcomb[i][j], Fvx[i][j], fvxratio[i][j]);
            line(fvy[i][j], fvy_loc[i][j], fvycomb[i][j], Fvy[i][j], fvyratio[i][j]);
            line(fbx[i][j], fbx_loc[i][j], fbxcomb[i][j], Fbx[i][j], fbxratio[i][j]);
            line(fby[i][j], fby_loc[i][j], fbycomb[i][j], Fby[i][j], fbyratio[i][j]);
            line(mlldeflx[i][j], lldeflxloc[i][j], llcombx[i][j], llratiox[i][j]);
            line(mlldefly[i][j], lldeflyloc[i][j], llcomby[i][j], llratioy[i][j]);
            line(mtldeflx[i][j], tldeflxloc[i][j], tlcombx[i][j], tlratiox[i][j]);
            line(mtldefly[i][j], tldeflyloc[i][j], tlcomby[i][j], tlratioy[i][j]);
            points(j);
        }
        points(n);
    }
}

bool mdes::readLine(FILE* in, std::string& line) {
    // Whole, whatever its length: a line cut at a buffer's end would be read
    // as two, and every record after it (the report's design pages) lost.
    line.clear();
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, in)) {
        line += chunk;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            return true;
        }
    }
    return !line.empty();
}

int mdes::read(FILE* in, int member, int option) {
    if (!in) return -1;
    std::rewind(in);
    std::string line;
    if (!readLine(in, line)) return -1;
    for (;;) {
        while (line[0] == '#')
            if (!readLine(in, line)) return -1;
        short values[10] = {};
        float dens = 0, thermal = 0;
        const int got = std::sscanf(line.c_str(), "%hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %f %f", &values[0],
                                    &values[1], &values[2], &values[3], &values[4], &values[5], &values[6],
                                    &values[7], &values[8], &values[9], &dens, &thermal);
        desopt = values[0];
        elemno = values[1];
        numspans = values[2];
        num_sols = values[3] == 0 ? 1 : values[3];
        group = values[4];
        proptype = values[5];
        mattype = values[6];
        number = values[7];
        pick = values[8];
        padding = values[9];
        density = dens;
        therm = thermal;
        // A record larger than the arrays (or one of no span) cannot be
        // walked past safely: the file is not trusted beyond it.
        if (got != 12 || numspans < 1 || numspans > Spans || num_sols < 1 || num_sols > Solutions ||
            pick < 0 || pick >= Solutions || padding < 0)
            return -1;
        std::string* names[] = {&timber_type_name, &timber_class_name, &timber_grade, &timber_description};
        for (std::string* name : names) {
            if (!readLine(in, line)) return -1;
            *name = line;
        }
        if (desopt == option && elemno == member) return readBody(in);
        const long skip = (16L * numspans + 6) * num_sols + 4L * numspans + 4 + padding;
        for (long i = 0; i < skip; ++i)
            if (!readLine(in, line)) return -1;
        if (!readLine(in, line)) return -1;
    }
}

int mdes::readBody(FILE* in) {
    std::string line;
    auto next = [&]() { return readLine(in, line); };
    // The next line holds these values, in the order the writer put them.
    auto scan = [&](auto&... values) { return next() && (LineScan(line.c_str()) >> ... >> values); };
    if (!next()) return -1;
    mark = line;
    if (!scan(isroof, isleftcant, isrightcant, length, spacing, hanger1, hanger2)) return -1;
    const int n = numspans;
    for (int j = 0; j < n; ++j) {
        if (!scan(spanlength[j], tribarea[j], axial[j], shearlx[j], shearly[j], shearrx[j], shearry[j]) ||
            !scan(mlx[j], mly[j], mrx[j], mry[j], mmaxx[j], mmaxxy[j]) ||
            !scan(totdeflx[j], totdefly[j], lldeflx[j], lldefly[j]))
            return -1;
    }
    for (int j = 0; j <= n; ++j)
        if (!scan(maxrx[j], maxry[j], minrx[j], minry[j])) return -1;
    for (int i = 0; i < num_sols; ++i) {
        if (!next()) return -1;
        section_name[i] = line;
        if (!scan(status[i], area[i], depth[i], width[i], ix[i], iy[i], iz[i], sx[i], sy[i], ixy[i], sfx[i],
                  sfy[i], cw[i]) ||
            !scan(modx[i], mody[i], modz[i], shearmodx[i], shearmody[i]))
            return -1;
        auto points = [&](int j) {
            return scan(fbc[i][j], fbc_loc[i][j], Fbc[i][j]) &&
                   scan(maxreactcombx[i][j], minreactcombx[i][j], reactratiox[i][j]) &&
                   scan(maxreactcomby[i][j], minreactcomby[i][j], reactratioy[i][j]);
        };
        for (int j = 0; j < n; ++j) {
            if (!next()) return -1;
            copyText(critical_equation[i][j], sizeof critical_equation[i][j], line.c_str());
            if (!next()) return -1;
            copyText(leftconnectname[i][j], sizeof leftconnectname[i][j], line.c_str());
            if (!next()) return -1;
            copyText(rightconnectname[i][j], sizeof rightconnectname[i][j], line.c_str());
            const bool whole =
                scan(critical_ratio[i][j], critical_comb[i][j]) &&
                scan(fa[i][j], fa_loc[i][j], axcomb[i][j], Fa[i][j], AxialCapactity[i][j], axratio[i][j]) &&
                scan(fvx[i][j], fvx_loc[i][j], fvxcomb[i][j], Fvx[i][j], fvxratio[i][j]) &&
                scan(fvy[i][j], fvy_loc[i][j], fvycomb[i][j], Fvy[i][j], fvyratio[i][j]) &&
                scan(fbx[i][j], fbx_loc[i][j], fbxcomb[i][j], Fbx[i][j], fbxratio[i][j]) &&
                scan(fby[i][j], fby_loc[i][j], fbycomb[i][j], Fby[i][j], fbyratio[i][j]) &&
                scan(mlldeflx[i][j], lldeflxloc[i][j], llcombx[i][j], llratiox[i][j]) &&
                scan(mlldefly[i][j], lldeflyloc[i][j], llcomby[i][j], llratioy[i][j]) &&
                scan(mtldeflx[i][j], tldeflxloc[i][j], tlcombx[i][j], tlratiox[i][j]) &&
                scan(mtldefly[i][j], tldeflyloc[i][j], tlcomby[i][j], tlratioy[i][j]) && points(j);
            if (!whole) return -1;
        }
        if (!points(n)) return -1;
    }
    return 1;
}

// ---- tdes ---------------------------------------------------------------------

tdes::tdes() {
    zero();
}

void tdes::zero() {
    mdes::zero();
    static_cast<tdesFields&>(*this) = tdesFields{};
    for (auto& solution : c)
        for (auto& span : solution)
            for (short& factor : span) factor = 1000;
}

void tdes::CopySolution(int from, int to) {
    if (from < 0 || from >= Solutions || to < 0 || to >= Solutions || from == to) return;
    mdes::CopySolution(from, to);
    copyRow(gradevalue, from, to);
    copyRow(plyspacing, from, to);
    copyRow(numberunits, from, to);
    copyRow(lcantplys, from, to);
    copyRow(rcantplys, from, to);
    copyRow(cflag, from, to);
    copyRow(billet, from, to);
    copyRow(cantflag, from, to);
    copyRow(tf, from, to);
    copyRow(tw, from, to);
    copyRow(maxlclen, from, to);
    copyRow(maxrclen, from, to);
    copyRow(brglen, from, to);
    copyRow(layupreqd, from, to);
    copyRow(c, from, to);
    copyRow(spanvalue, from, to);
}

void tdes::write(FILE* out) {
    writeInOneGo(*this, out);
}

void tdes::appendRecord(std::string& out) {
    const int n = numspans < 1 ? 1 : numspans > Spans ? Spans : numspans;
    const int s = num_sols < 1 ? 1 : num_sols > Solutions ? Solutions : num_sols;
    padding = static_cast<short>((2 * n + 3) * s + 14);
    mdes::appendRecord(out);
    RecordLine line(out);
    for (const char* comment : timberComments) line.text(comment).end();
    line(rjtype);
    line(stresstype, woodtype);
    for (int i = 0; i < s; ++i) {
        for (int v = 0; v < GradeValues; ++v) line.value(gradevalue[i][v]);
        line.end();
        line(numberunits[i], lcantplys[i], rcantplys[i], cflag[i], billet[i], cantflag[i], maxlclen[i],
             maxrclen[i], tf[i], tw[i], plyspacing[i]);
        for (int j = 0; j < n; ++j) {
            line.value(layupreqd[i][j]);
            for (int f = 0; f < Factors; ++f) line.value(c[i][j][f]);
            line.end();
            for (int v = 0; v < SpanValues; ++v) line.value(spanvalue[i][j][v]);
            line(brglen[i][j]);
        }
        line(brglen[i][n]);
    }
}

int tdes::read(FILE* in, int member, int option) {
    if (mdes::read(in, member, option) != 1) return -1;
    std::string line;
    do {
        if (!readLine(in, line)) return -1;
    } while (line[0] == '#');
    if (!(LineScan(line.c_str()) >> rjtype)) return -1;
    if (!readLine(in, line) || !(LineScan(line.c_str()) >> stresstype >> woodtype)) return -1;
    for (int i = 0; i < num_sols; ++i) {
        if (!readLine(in, line)) return -1;
        LineScan grades(line.c_str());
        for (float& value : gradevalue[i]) grades >> value;
        if (!grades) return -1;
        if (!readLine(in, line) ||
            !(LineScan(line.c_str()) >> numberunits[i] >> lcantplys[i] >> rcantplys[i] >> cflag[i] >> billet[i] >>
              cantflag[i] >> maxlclen[i] >> maxrclen[i] >> tf[i] >> tw[i] >> plyspacing[i]))
            return -1;
        for (int j = 0; j < numspans; ++j) {
            if (!readLine(in, line)) return -1;
            LineScan factors(line.c_str());
            factors >> layupreqd[i][j];
            for (short& factor : c[i][j]) factors >> factor;
            if (!factors) return -1;
            if (!readLine(in, line)) return -1;
            LineScan values(line.c_str());
            for (float& value : spanvalue[i][j]) values >> value;
            values >> brglen[i][j];
            if (!values) return -1;
        }
        if (!readLine(in, line) || !(LineScan(line.c_str()) >> brglen[i][numspans])) return -1;
    }
    return 1;
}

void mdes::setMember(int optionNumber, int member, int propertyId, int elementGroup, int materialId,
                     int isRoof, double spacingValue) {
    desopt = static_cast<short>(optionNumber);
    elemno = static_cast<short>(member);
    proptype = static_cast<short>(propertyId);
    group = static_cast<short>(elementGroup);
    mattype = static_cast<short>(materialId);
    isroof = static_cast<short>(isRoof);
    spacing = static_cast<float>(spacingValue);
}

void mdes::setSpan(int span, double spanLength, int endCodeX, int endCodeY, double liveLoadRatio,
                   double totalLoadRatio) {
    if (span < 0 || span >= Spans) return;
    spanlength[span] = static_cast<float>(spanLength);
    length += spanlength[span];
    if (endCodeX == 1) isleftcant = 1;
    if (endCodeX == 2) isrightcant = 1;
    const double live = timber::guard(liveLoadRatio);
    const double total = timber::guard(totalLoadRatio);
    totdeflx[span] = totdefly[span] = static_cast<float>(spanLength / total);
    lldeflx[span] = lldefly[span] = static_cast<float>(spanLength / live);
    // A cantilever may deflect twice what a span of its length may.
    if (endCodeX == 1 || endCodeX == 2) {
        totdeflx[span] *= 2;
        lldeflx[span] *= 2;
    }
    if (endCodeY == 1 || endCodeY == 2) {
        totdefly[span] *= 2;
        lldefly[span] *= 2;
    }
}
