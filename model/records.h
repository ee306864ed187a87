#pragma once
// The analysis model of a structure as plain records: one kind each for
// nodes, elements, materials, section properties, the load kinds, load cases,
// combinations, envelopes and the analysis and report options. The structure
// keeps one growable array per kind; the frame analysis reads the records and
// writes its derived element geometry back into them.
//
// All values are in internal units: inch, pound, second, radian and degree
// Celsius (moments in-lb, moduli and stresses psi, densities lb/in^3, spring
// stiffness lb/in and in-lb/rad). A record whose `activity` is 0 is a free
// place in its array: every writer and every analysis stage skips it.
//
// Group-dependent element fields and type-dependent load fields are kept
// apart rather than overlaid, so that reading one never yields another's bits.

#include <cstdint>
#include <string>

// A node, with its support and the elements that meet at it.
class ninfo {
public:
    static constexpr int maxConnections = 24;

    int activity = 0;
    int number = 0;
    // Boundary code per freedom dx, dy, dz, ox, oy, oz: below 0 no equation,
    // 0 free, 1 fixed, above 1 slaved to the same freedom of that master node.
    int code[6] = {};
    // Element numbers packed from slot 0; the first 0 ends the list.
    int conn[maxConnections] = {};
    double x = 0, y = 0, z = 0;
    double ref_temp = 0;
    // Boundary angles of a skewed support; all 0 in global axes.
    double alpha = 0, beta = 0, gamma = 0;
    // Support springs: lb/in for dx, dy, dz, in-lb/rad for ox, oy, oz.
    double stiffness[6] = {};
    double support_width[3] = {};

    void addConnection(int element);
    void removeConnection(int element);
    int isElementConnected(int element) const;
};

// An element. Groups: 1 prismatic beam, 2 non-prismatic beam, 3 truss,
// 4 tension-only strut, 5 hook, 6 gap, 7 slot, 8 fuse, 9 cable, 10 wall,
// 11 composite beam.
class elinfo {
public:
    int activity = 0;
    int number = 0;
    int group = 1;
    int mat = 0;
    int prop = 0;
    double temp = 0;
    // A segment element may carry a negative end node (a node that ends a
    // span); the analysis uses the absolute value.
    int node1 = 0, node2 = 0;
    double gamma = 0;                                            // roll angle about the member axis
    double dx1 = 0, dy1 = 0, dz1 = 0, dx2 = 0, dy2 = 0, dz2 = 0; // rigid end offsets
    // Set by the analysis: chord between the offset ends.
    double proj_x = 0, proj_y = 0, proj_z = 0;
    double length = 0;
    double length_xz = 0;
    int break_count = 0;
    // Groups 1 and 2: six-digit release codes, one decimal digit per freedom
    // dx dy dz ox oy oz from the left; a nonzero digit releases the freedom.
    int release1 = 0;
    int release2 = 0;
    int composite_prop_id = 0;    // group 11
    double gap = 0;               // groups 5 to 7
    double unstressed_length = 0; // group 9
    // Groups 1 and 2: end springs for released freedoms (lb/in, in-lb/rad).
    double node1_stiffness[6] = {};
    double node2_stiffness[6] = {};
    double initial_tension = 0; // group 9
    double fuse_limits[4] = {}; // group 8, computed in the linear pass
    int load_flag = 0;
    int nt1_record = 0;
    int nt2_record = 0;
    int span_count = 0;
    int force_record = 0;
    int pdelta_record = 0;
    int segment_link = 0;
    int segment_count = 0;
    double rot[3][3] = {}; // member rotation, local axes as rows
};

class gp_mat {
public:
    int activity = 0;
    int number = 0;
    std::string name = "Default";
    double emod[3] = {};
    double poiss[2] = {};
    double thermal = 0; // per degree Celsius
    double mden = 0;
    double wden = 0;
    std::uint32_t colour = 0xFFFF; // RGB

    std::uint32_t GetMatlColor() const { return colour; }
    void SetColor(unsigned long rgb) { colour = static_cast<std::uint32_t>(rgb); }
};

class gp_prop {
public:
    int activity = 0;
    int number = 0;
    int group = 1;
    int section_id = -1; // index in the section database, -1 for none
    std::string section_file;
    std::string designation = "Default";
    // Section values by group: group 1 area, ix, iy, iz, ixy, sfx, sfy, cw;
    // group 2 area, ix, iy, iz, r1..r4, n1..n4; groups 3 to 7 area; group 8
    // area, comp_capacity, ecu/ecy, ten_capacity, etu/ety; group 9 area, diameter.
    double value[20] = {};
};

class nd_loads {
public:
    int activity = 0;
    int number = 0;
    std::string description;
    std::string caselist; // a text beginning with "0" marks a time-function load
    std::string node_list;
    double px = 0, py = 0, pz = 0;
    double mx = 0, my = 0, mz = 0;
    double alpha = 0, beta = 0, gamma = 0;
    int timefun_no = 0;
    double delay = 0;
};

class nd_settl {
public:
    int activity = 0;
    int number = 0;
    std::string description;
    std::string cases;
    std::string list;
    double dx = 0, dy = 0, dz = 0;
    double ox = 0, oy = 0, oz = 0;
};

class el_slfw {
public:
    int activity = 0;
    int number = 0;
    std::string description;
    std::string cases;
    std::string elem_list;
    // Multipliers of the member weight in global X, Y and Z.
    double x_mult = 0, y_mult = 0, z_mult = 0;
};

class el_therm {
public:
    int activity = 0;
    int number = 0;
    std::string description;
    std::string cases;
    std::string elem_list;
    double multiplier = 0;
};

// An element load or an area load. Group 9 (cable) takes the wind and ice
// form (wpress, walpha, ice_thick, ice density in load_value[0]).
class el_loads {
public:
    int activity = 0;
    int number = 0;
    int group = 1;
    std::string description;
    std::string caselist; // "0" marks a time-function load
    std::string elemlist;
    std::string dist_list;         // positions of a concentrated load
    double ex = 0, ey = 0, ez = 0; // eccentricities in member axes
    // 0 concentrated, 1 uniform, 2 linear, 3 triangular, 4 initial axial
    // displacement; a whole number held in a double.
    double ldtype = 0;
    double wpress = 0;
    double dist_spec = 0; // 0 positions are lengths, 1 fractions of the length
    double walpha = 0;
    double ldsys = 0; // 0 global, 1 local, 2 global per projected length
    double ice_thick = 0;
    // Concentrated: 1..6 px py pz mx my mz. Uniform: 0 beg, 1 end, 2..7 the
    // components. Linear: 0 beg, 1 end, then start/end pairs per component.
    // Triangular: 0 beg, 1 peak, 2 end, 3..8 the components. Axial: 0 elongation.
    double load_value[17] = {};
    int timefun_no = 0;
    int timefun_tag = 0;
    double delay = 0;
};

class st_cases {
public:
    int activity = 0;
    int number = 0;
    int kind = 0;    // LoadCases kind; every creator sets it
    int pattern = 0; // PatternLoadType 1..7 of a pattern case
    int span = 0;
    std::string description;
};

class st_combs {
public:
    int activity = 0;
    int number = 0;
    unsigned char kinds[20] = {}; // one flag per LoadCases kind present
    std::string description;
    std::string factors; // "factor*case" items separated by commas
};

class st_envls {
public:
    int activity = 0;
    int number = 0;
    unsigned char kinds[20] = {};
    std::string description;
    std::string comb_list;
    std::string curve_fit = "N"; // "Y" fits curves before taking extremes
};

// The analysis output options: one record per structure.
class options {
public:
    std::string device = "telkan.txt";
    std::string echo = "Y";
    std::string envelope_list = "All";
    std::string case_list = "All";
    std::string combination_list = "All";
    std::string prn_report = "N"; // first letter: N, F (forces list) or R (report options)
    std::string reband = "N";
    std::string restart = "N";
    std::string save_stiff = "N";
    std::string pdelta_only = "N";
    std::string axial_effect = "N";
    std::string displ_list = "All";
    std::string reacts_list = "All";
    std::string forces_list = "All";
    std::string prn_modes = "N";
    int anatype = 1; // 1 linear, 2 second order, 3 and 4 dynamic
    int dtype = 0;
    int comb_code = 0;
    int no_modes = 0;
    int interval = 0;
    int gmo_no = 0;
    int rs_gmo_no = 0;
    int no_steps = 0;
    int cycle = 10;
    int start = 0, stop = 0;
    double cut_off = 0;
    double step_size = 0;
    double tol = 0.001;
    double power = 2.0;
    double min_stif = 200.0;
    double alpha_damp = 0, beta_damp = 0;
    double damp_ratio = 0;
};

// A report option of the analysis listing. Types: 4 force range summary,
// 5 worst forces (value 0..7: amin amax smin smax mmin mmax tmin tmax),
// 6 axial force past limit (value 0, 1: compression and tension limits).
class roptions {
public:
    int activity = 0;
    int number = 0;
    int group = 1;
    int type = 0;
    std::string elemlist;
    double value[20] = {};
};

class spdata {
public:
    int ivalue[2] = {};
    double dvalue[4] = {};
    std::string text[4];
};
