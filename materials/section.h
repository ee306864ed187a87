#pragma once
// Cross-sections: one entry of a section database, a named shape with its
// dimensions and section properties. The timber classes compute their
// properties from their dimensions; an ArbitrarySection holds properties
// entered by the user. Each class draws its outline, reads and writes its
// "Values=" line of the database file, orders itself against its like for the
// sorted database list and opens its entry dialog.
//
// Stored values are in inches and their powers; the Get/put pairs used by the
// entry dialogs work in the current display units.

#include "core/jt2.h"
#include "core/units.h"

#include <initializer_list>
#include <iosfwd>
#include <string>

class Project;
class Structure;

// Outline points (jt2) are inches, origin at the centre of the whole
// section; x across the width, y along the depth.

class Section {
public:
    Section(Project* project, Structure* structure);
    // Copies every field but the opposite-face moduli, which start equal to
    // the source's Sx and Sy.
    Section(const Section& other);
    Section& operator=(const Section& other) = default;
    virtual ~Section() = default;

    // Number of outlines (plies) to draw.
    virtual int GetNumberOfSections() const = 0;
    // Writes the outline of ply `ply`; 0 (and nothing written) when the
    // capacity is below the number of points.
    virtual int GetSectionPoints(int ply, jt2* points, int capacity) const = 0;
    virtual void calcProperties() = 0;
    // The entry dialog: mode 0 add, 1 edit, 2 view.
    virtual void editSection(unsigned mode) = 0;
    // The text after "Values="; 1 when it held what the class needs, -1 (and
    // the section unchanged) when it held too few numbers or anything else.
    virtual int Read(const char* text) = 0;
    // Writes the "Values=" line with its line end.
    virtual void Write(std::ostream& out) const = 0;
    // Order of the database list: -1, 0 or 1. Missing and deleted sections
    // sort after present and live ones.
    virtual int compare(const Section* left, const Section* right) const;

    int IsDeleted() const { return deleted; }
    void SetDeleted(int on) { deleted = on ? 1 : 0; }
    int GetActive() const { return active; }
    void SetActive(int on) { active = on ? 1 : 0; }
    const std::string& GetUSName() const { return usName; }
    void SetUSName(const std::string& name) { usName = name; }
    const std::string& GetSIName() const { return siName; }
    void SetSIName(const std::string& name) { siName = name; }
    // The name of the current unit system: US, or SI for SI display units.
    const std::string& GetName() const;

    // Stored values.
    double GetWidthValue() const { return width.value; }
    double GetDepthValue() const { return depth.value; }
    double GetAreaValue() const { return area.value; }
    double GetIxValue() const { return ix.value; }
    double GetIyValue() const { return iy.value; }
    double GetIxyValue() const { return ixy.value; }
    double GetCwValue() const { return cw.value; }
    double GetJValue() const { return torsion.value; }
    double GetSxValue() const { return sx.value; }
    double GetSx2Value() const { return sx2.value; }
    double GetSyValue() const { return sy.value; }
    double GetSy2Value() const { return sy2.value; }
    double GetSFx() const { return sfx; }
    double GetSFy() const { return sfy; }
    // Dimensions in inches, as the design builds a section of a chosen size;
    // the caller recomputes the properties.
    void SetWidthValue(double inches) { width.value = inches; }
    void SetDepthValue(double inches) { depth.value = inches; }

    Project* PProject() const { return project; }
    Structure* PStructure() const { return structure; }

protected:
    // 1 when the order of left and right is settled by their presence and
    // deletion alone (result in order), 0 when both are live.
    static int presenceOrder(const Section* left, const Section* right, int& order);
    // Ascending order of two reals that differ by more than 0.0001; 0 otherwise.
    static int orderOf(double a, double b);
    // After an entry dialog closed: marks the database of the structure's
    // current database editor changed and, for an add, names the new entry
    // and sorts the database; a cancelled add removes the new section.
    void afterEntryDialog(unsigned mode, bool accepted);

    int deleted = 0;
    int active = 1;
    std::string usName;
    std::string siName;
    SectionDepth depth;
    SectionDepth width;
    SectionArea area;
    SectionInertia ix;
    SectionInertia iy;
    SectionInertia ixy;
    SectionWarping cw;
    SectionInertia torsion;
    SectionModulus sx;
    SectionModulus sx2;
    SectionModulus sy;
    SectionModulus sy2;
    double sfx = 0.0;
    double sfy = 0.0;

private:
    Project* project;
    Structure* structure;
};

// A section of one or more like plies (sawn and composite members, I-joists):
// the count is drawn, shown and stored alike for every such kind.
class PliedSection : public Section {
public:
    using Section::Section;

    int GetNumberOfSections() const override { return static_cast<int>(plies); }
    unsigned GetNumUnits() const { return plies; }
    void setNumUnits(unsigned n) { plies = n; }

protected:
    // The "Values=" line: the dimensions, then the count when there is more
    // than one ply (a single ply is stored without it).
    void writeWithPlies(std::ostream& out, std::initializer_list<double> dimensions) const;

    unsigned plies = 1;
};

// Sawn or composite rectangular members of one or more plies, side by side
// when deeper than wide (or with a gap), stacked flat otherwise.
class TimberRectSection : public PliedSection {
public:
    TimberRectSection(Project* project, Structure* structure);
    TimberRectSection(const TimberRectSection& other);
    TimberRectSection& operator=(const TimberRectSection& other) = default;

    int GetSectionPoints(int ply, jt2* points, int capacity) const override;
    void calcProperties() override;
    void editSection(unsigned mode) override;
    int Read(const char* text) override;
    void Write(std::ostream& out) const override;
    int compare(const Section* left, const Section* right) const override;

    // Display units; names into the caller's strings.
    void Get(std::string& us, std::string& si, double& w, double& d, unsigned& n) const;
    // Nothing when width or depth is below 0.0001 in magnitude.
    void put(const std::string& us, const std::string& si, double w, double d, unsigned n);

    double GetSpacing() const { return spacing.conv(); }
    double GetSpacingValue() const { return spacing.value; }
    void SetSpacingValue(double inches) { spacing.value = inches; }
    // Only a pair of plies has a gap: any other count stores 0.
    void SetSpacing(double v);

protected:
    SectionDepth spacing;
};

// Spaced columns: two plies with a gap between them.
class TimberSpacedRectSection : public TimberRectSection {
public:
    TimberSpacedRectSection(Project* project, Structure* structure);
    TimberSpacedRectSection(const TimberSpacedRectSection& other);
    TimberSpacedRectSection& operator=(const TimberSpacedRectSection& other) = default;

    void editSection(unsigned mode) override;
    int Read(const char* text) override;
    void Write(std::ostream& out) const override;

    void Get(std::string& us, std::string& si, double& w, double& d, double& gap) const;
    void put(const std::string& us, const std::string& si, double w, double d, double gap);
};

// I-joists of one or more plies: two flanges of width b and thickness tf on a
// web of thickness tw.
class TimberIJoistSection : public PliedSection {
public:
    TimberIJoistSection(Project* project, Structure* structure);
    TimberIJoistSection(const TimberIJoistSection& other);
    TimberIJoistSection& operator=(const TimberIJoistSection& other) = default;

    int GetSectionPoints(int ply, jt2* points, int capacity) const override;
    void calcProperties() override;
    void editSection(unsigned mode) override;
    int Read(const char* text) override;
    void Write(std::ostream& out) const override;
    int compare(const Section* left, const Section* right) const override;

    void Get(std::string& us, std::string& si, double& w, double& d, double& flange, double& web,
             unsigned& n) const;
    // Display units; nothing when a dimension is below 0.0001 in magnitude; at
    // least one ply.
    void put(const std::string& us, const std::string& si, double w, double d, double flange, double web,
             unsigned n);

    // Stored values, unconverted both ways.
    double GetTf() const { return tf.value; }
    void SetTf(double inches) { tf.value = inches; }
    double GetTw() const { return tw.value; }
    void SetTw(double inches) { tw.value = inches; }

private:
    SectionDepth tf;
    SectionDepth tw;
};

// A section whose properties are all entered, for user-defined materials.
class ArbitrarySection : public Section {
public:
    ArbitrarySection(Project* project, Structure* structure);
    ArbitrarySection(const ArbitrarySection& other) = default;
    ArbitrarySection& operator=(const ArbitrarySection& other) = default;

    int GetNumberOfSections() const override { return 0; }
    int GetSectionPoints(int, jt2*, int) const override { return 0; }
    // Derives only the moduli of the opposite faces.
    void calcProperties() override;
    void editSection(unsigned mode) override;
    int Read(const char* text) override;
    void Write(std::ostream& out) const override;
    int compare(const Section* left, const Section* right) const override;

    // Display units: width, depth, Area, Ix, Iy, Ixy, Cw, J, Sx, Sy, then SFx
    // and SFy as stored.
    void Get(std::string& us, std::string& si, double (&values)[12]) const;
    // Sets the ten dimensions and properties (display units) and SFx and SFy.
    void put(const std::string& us, const std::string& si, const double (&values)[12]);
    void Get_New(std::string& us, std::string& si) const;
    void put_New(const std::string& us, const std::string& si);
    // One of the ten dimensions and properties in the order of Get, in
    // internal units; the setter leaves the derived moduli to calcProperties.
    double GetStoredValue(int i) const { return i >= 0 && i < 10 ? quantity(i)->value : 0.0; }
    void SetStoredValue(int i, double value) {
        if (i >= 0 && i < 10) quantity(i)->value = value;
    }

private:
    Units* quantity(int i);
    const Units* quantity(int i) const;
};
