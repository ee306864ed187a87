#pragma once
// Materials and timber grades. A Material is a named set of moduli, a thermal
// coefficient and a density (the analysis material of a member); a
// TimberMaterial is one timber grade, given either by allowable stresses
// (StressGrade: sawn lumber, glulam, structural composite lumber) or by member
// capacities (ForceGrade: I-joists, one grade per joist size).
//
// Every quantity is held in internal units (psi, inches, pounds, lb/in^3,
// thermal coefficient per degree Celsius). The Get/set accessors convert to
// and from the current display units; the value lists of the grade files
// (setStressValues, setForceValues) carry internal values, except the density
// in lb/ft^3 and the thermal coefficient per degree Fahrenheit.

#include "core/measured_distance.h"
#include "core/units.h"

#include <cstdint>
#include <string>

// Kind of a timber grade and of the grades of a timber type.
enum StressType : std::int32_t { STRESS_GRADE = 0, FORCE_GRADE = 1 };

class Material {
public:
    Material();
    explicit Material(const std::string& name);
    Material(const Material& other);
    Material& operator=(const Material& other);
    virtual ~Material() = default;

    // The drawing colour, a Windows colour value: red in the low byte.
    virtual std::uint32_t GetMatlColor() const = 0;

    std::string GetMaterialName() const { return name; }
    void setMaterialName(const std::string& text) { name = text; }

    // Display units; a setter given a magnitude above 1e200 stores 0.
    double GetEbx() const { return Ebx.conv(); }
    void setEbx(double v) { Ebx.conv(v); }
    double GetEby() const { return Eby.conv(); }
    void setEby(double v) { Eby.conv(v); }
    double GetEz() const { return Ez.conv(); }
    void setEz(double v) { Ez.conv(v); }
    double GetGx() const { return Gx.conv(); }
    void setGx(double v) { Gx.conv(v); }
    double GetGy() const { return Gy.conv(); }
    void setGy(double v) { Gy.conv(v); }
    double GetDensity() const { return Density.conv(); }
    void setDensity(double v) { Density.conv(v); }
    // A stored coefficient at or below 1e-8 is raised to 1e-8 when read, so
    // that the analysis never sees a zero expansion.
    double GetThermalCoeff() { return ThermalCoeff.conv(); }
    void setThermalCoeff(double v) { ThermalCoeff.conv(v); }

    // Stored (internal) values.
    double GetEbxValue() const { return Ebx.value; }
    double GetEbyValue() const { return Eby.value; }
    double GetEzValue() const { return Ez.value; }
    double GetGxValue() const { return Gx.value; }
    double GetGyValue() const { return Gy.value; }
    double GetThermalCoeffValue() const { return ThermalCoeff.value; }
    double GetDensityValue() const { return Density.value; }

protected:
    std::string name;
    Modulus Ebx;
    Modulus Eby;
    Modulus Ez;
    Modulus Gx;
    Modulus Gy;
    ::ThermalCoeff ThermalCoeff;
    ::Density Density;
};

class TimberMaterial : public Material {
public:
    // The material name and the grade name are the same text.
    TimberMaterial(const std::string& gradeName, StressType kind);
    TimberMaterial(const TimberMaterial& other) = default;
    TimberMaterial& operator=(const TimberMaterial& other) = default;

    std::uint32_t GetMatlColor() const override { return 829692; } // red 252, green 168, blue 12

    // The value lists of the grade file; each kind fills its own pair and the
    // other pair does nothing (outputs untouched).
    virtual void setStressValues(const double (&values)[14]) { (void)values; }
    virtual void GetStressValues(double (&values)[14]) const { (void)values; }
    virtual void setForceValues(const double (&values)[21]) { (void)values; }
    virtual void GetForceValues(double (&values)[21]) const { (void)values; }

    std::string GetGradeName() const { return gradeName; }
    void setGradeName(const std::string& text) { gradeName = text; }
    StressType GetTypeInternal() const { return kind; }

private:
    std::string gradeName;
    StressType kind;
};

class StressGrade : public TimberMaterial {
public:
    explicit StressGrade(const std::string& gradeName);
    StressGrade(const StressGrade& other) = default;
    StressGrade& operator=(const StressGrade& other) = default;

    // FaTens, FaComp, Fbx, FbxNeg, Fvx, Fbrgx, Emodx, Fby, Fvy, Fbrgy, Emody,
    // Emoda (psi), density (lb/ft^3), thermal coefficient (per degree F).
    void setStressValues(const double (&values)[14]) override;
    void GetStressValues(double (&values)[14]) const override;

    double GetFaTens() const { return FaTens.conv(); }
    void setFaTens(double v) { FaTens.conv(v); }
    double GetFaComp() const { return FaComp.conv(); }
    void setFaComp(double v) { FaComp.conv(v); }
    double GetFbx() const { return Fbx.conv(); }
    // A grade that gives its opposite face no value of its own (FbxNeg equal
    // to Fbx) keeps it so: negative bending checks the opposite face, and a
    // value left behind by an edit would pass or fail it on a number the user
    // never typed.
    void setFbx(double v);
    double GetFvx() const { return Fvx.conv(); }
    void setFvx(double v) { Fvx.conv(v); }
    double GetFbrgx() const { return Fbrgx.conv(); }
    void setFbrgx(double v) { Fbrgx.conv(v); }
    double GetFby() const { return Fby.conv(); }
    void setFby(double v) { Fby.conv(v); }
    double GetFvy() const { return Fvy.conv(); }
    void setFvy(double v) { Fvy.conv(v); }
    double GetFbrgy() const { return Fbrgy.conv(); }
    void setFbrgy(double v) { Fbrgy.conv(v); }
    // The grade moduli and the material moduli are one value each: setting
    // one sets the other.
    double GetEmodx() const { return Emodx.conv(); }
    void setEmodx(double v);
    double GetEmody() const { return Emody.conv(); }
    void setEmody(double v);
    double GetEmoda() const { return Emoda.conv(); }
    void setEmoda(double v);

    // Stored values, psi.
    double GetFaTensValue() const { return FaTens.value; }
    double GetFaCompValue() const { return FaComp.value; }
    double GetFbxValue() const { return Fbx.value; }
    // Strong-axis bending of the opposite face, for unbalanced glulam layups.
    double GetFbxNegValue() const { return FbxNeg.value; }
    double GetFvxValue() const { return Fvx.value; }
    double GetFbrgxValue() const { return Fbrgx.value; }
    double GetEmodxValue() const { return Emodx.value; }
    double GetFbyValue() const { return Fby.value; }
    double GetFvyValue() const { return Fvy.value; }
    double GetFbrgyValue() const { return Fbrgy.value; }
    double GetEmodyValue() const { return Emody.value; }
    double GetEmodaValue() const { return Emoda.value; }

private:
    Stress FaTens;
    Stress FaComp;
    Stress Fbx;
    Stress FbxNeg;
    Stress Fvx;
    Stress Fbrgx;
    Modulus Emodx;
    Stress Fby;
    Stress Fvy;
    Stress Fbrgy;
    Modulus Emody;
    Modulus Emoda;
};

// The joist spacings (inches) at which a force grade's bending stiffness
// moves to the next published column: EI,12 below the first, EI,16 below the
// second, EI,19.2 below the third, EI,24 from it on. The middle threshold lies
// below 19.2 so that 19.2 in spacing takes its own column. Every caller that
// picks a stiffness by spacing goes through this table.
struct ForceGradeSpacing {
    static constexpr double thresholds[3] = {15.99, 18.19, 23.99};
    // 0 EI12, 1 EI16, 2 EI19_2, 3 EI24.
    static int column(double spacingInches);
};

class ForceGrade : public TimberMaterial {
public:
    explicit ForceGrade(const std::string& gradeName);
    ForceGrade(const ForceGrade& other) = default;
    ForceGrade& operator=(const ForceGrade& other) = default;

    // JoistSeries, Width, Depth, Fb, Fv, FcExternal, FcInternal,
    // FcWebExternalStiffener, FcWebInternalStiffener, MinBearingLengthExternal,
    // MinBearingLengthInternal, ShearCantReinf, FcCantReinf, EI12, EI16,
    // EI19_2, EI24, Kv / 12, RepetitiveUseFactor, density (lb/ft^3),
    // thermal coefficient (per degree F).
    void setForceValues(const double (&values)[21]) override;
    void GetForceValues(double (&values)[21]) const override;

    double GetWidth() const { return Width.conv(); }
    void setWidth(double v) { Width.conv(v); }
    double GetDepth() const { return Depth.conv(); }
    void setDepth(double v) { Depth.conv(v); }
    double GetFb() const { return Fb.conv(); }
    void setFb(double v) { Fb.conv(v); }
    double GetFv() const { return Fv.conv(); }
    void setFv(double v) { Fv.conv(v); }
    double GetFcInternal() const { return FcInternal.conv(); }
    void setFcInternal(double v) { FcInternal.conv(v); }
    double GetFcExternal() const { return FcExternal.conv(); }
    void setFcExternal(double v) { FcExternal.conv(v); }
    double GetFcWebInternalStiffener() const { return FcWebInternalStiffener.conv(); }
    void setFcWebInternalStiffener(double v) { FcWebInternalStiffener.conv(v); }
    double GetFcWebExternalStiffener() const { return FcWebExternalStiffener.conv(); }
    void setFcWebExternalStiffener(double v) { FcWebExternalStiffener.conv(v); }
    double GetFcCantReinf() const { return FcCantReinf.conv(); }
    void setFcCantReinf(double v) { FcCantReinf.conv(v); }
    double GetShearCantReinf() const { return ShearCantReinf.conv(); }
    void setShearCantReinf(double v) { ShearCantReinf.conv(v); }
    double GetMinBearingLengthInternal() const { return MinBearingLengthInternal.conv(); }
    void setMinBearingLengthInternal(double v) { MinBearingLengthInternal.conv(v); }
    double GetMinBearingLengthExternal() const { return MinBearingLengthExternal.conv(); }
    void setMinBearingLengthExternal(double v) { MinBearingLengthExternal.conv(v); }
    double GetEI12() const { return EI12.conv(); }
    void setEI12(double v) { EI12.conv(v); }
    double GetEI16() const { return EI16.conv(); }
    void setEI16(double v) { EI16.conv(v); }
    double GetEI19_2() const { return EI19_2.conv(); }
    void setEI19_2(double v) { EI19_2.conv(v); }
    double GetEI24() const { return EI24.conv(); }
    void setEI24(double v) { EI24.conv(v); }
    double GetKv() const { return Kv.conv(); }
    void setKv(double v) { Kv.conv(v); }
    double GetJoistSeries() const { return JoistSeries; }
    void setJoistSeries(double v) { JoistSeries = v; }
    double GetRepetitiveUseFactor() const { return RepetitiveUseFactor; }
    void setRepetitiveUseFactor(double v) { RepetitiveUseFactor = v; }

    // The spacing in display units; setting it picks the stiffness column.
    double GetSpacing() const { return Spacing.conv(); }
    void setSpacing(double v);

    // Stored values (inches, pounds, lb-in^2).
    double GetWidthValue() const { return Width.value; }
    double GetDepthValue() const { return Depth.value; }
    double GetFbValue() const { return Fb.value; }
    double GetFvValue() const { return Fv.value; }
    double GetFcInternalValue() const { return FcInternal.value; }
    double GetFcExternalValue() const { return FcExternal.value; }
    double GetFcWebInternalStiffenerValue() const { return FcWebInternalStiffener.value; }
    double GetFcWebExternalStiffenerValue() const { return FcWebExternalStiffener.value; }
    double GetFcCantReinfValue() const { return FcCantReinf.value; }
    double GetShearCantReinfValue() const { return ShearCantReinf.value; }
    double GetMinBearingLengthInternalValue() const { return MinBearingLengthInternal.value; }
    double GetMinBearingLengthExternalValue() const { return MinBearingLengthExternal.value; }
    double GetEI12Value() const { return EI12.value; }
    double GetEI16Value() const { return EI16.value; }
    double GetEI19_2Value() const { return EI19_2.value; }
    double GetEI24Value() const { return EI24.value; }
    double GetCurrentEIValue() const { return CurrentEI.value; }
    double GetKvValue() const { return Kv.value; }
    double GetSpacingValue() const { return Spacing.value; }
    // Stored values set as they are (Fb in ft-lb, Kv in lb): for an editor
    // that shows them in units of their own.
    void setFbValue(double v) { Fb.value = v; }
    void setKvValue(double v) { Kv.value = v; }

private:
    MeasuredDistance Spacing;
    SectionDepth Width;
    SectionDepth Depth;
    Force Fb;
    Force Fv;
    double JoistSeries = 15;
    double RepetitiveUseFactor = 1.04;
    SectionDepth MinBearingLengthInternal;
    SectionDepth MinBearingLengthExternal;
    Force FcInternal;
    Force FcExternal;
    Force FcWebInternalStiffener;
    Force FcWebExternalStiffener;
    Force FcCantReinf;
    Force ShearCantReinf;
    ModulusEI EI12;
    ModulusEI EI16;
    ModulusEI EI19_2;
    ModulusEI EI24;
    ModulusEI CurrentEI;
    MomentLoad Kv;
};
