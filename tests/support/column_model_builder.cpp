#include "support/column_model_builder.h"

#include <cmath>
#include <string>

namespace column_test {

void buildColumnModel(contColumn& c, const ColumnModelSpec& spec) {
    c.GetLoadCaseNameList();
    c.freeArrays();
    c.freeArrayList();
    c.initArrays();
    c.nodes.setCount(0);
    const double alpha = c.elevationValue();
    const bool vertical = std::fabs(alpha) >= 0.0001 && std::fabs(alpha - 1.5707963267948966) < 0.0001;
    double x = 0.0, y = 0.0;
    auto addNode = [&](double nx, double ny) -> ninfo& {
        const int number = c.nodes.count() + 1;
        ninfo& n = c.nodes.add();
        n = ninfo();
        n.activity = 1;
        n.number = number;
        n.x = nx;
        n.y = ny;
        if (c.nodeMap.size() < static_cast<std::size_t>(number)) c.nodeMap.resize(static_cast<std::size_t>(number));
        c.nodeMap[static_cast<std::size_t>(number - 1)] = number;
        c.maxNodeNumber = number;
        n.addConnection(1);
        return n;
    };
    ninfo& base = addNode(0.0, 0.0);
    base.code[0] = base.code[1] = base.code[2] = 1;
    base.code[5] = spec.fixedBase ? 1 : 0;
    for (double length : spec.lengths) {
        x += std::cos(alpha) * length;
        y += std::sin(alpha) * length;
        ninfo& n = addNode(x, y);
        if (vertical) {
            n.code[0] = n.code[2] = n.code[4] = 1;
        } else {
            n.code[1] = n.code[2] = n.code[3] = 1;
            n.gamma = alpha;
        }
    }
    if (spec.cantileverTop) {
        ninfo& top = c.nodes[static_cast<std::size_t>(c.nodes.count() - 1)];
        top.code[0] = top.code[1] = top.code[2] = 0;
        top.gamma = 0.0;
    }

    c.elementCount = 1;
    c.elements.countAtLeast(1);
    elinfo& el = c.elements.grow(1);
    el = elinfo();
    el.activity = 1;
    el.number = 1;
    el.group = 1;
    el.node1 = 1;
    el.node2 = c.nodes.count();
    el.mat = 1;
    el.prop = 1;
    el.gamma = c.rollValue();
    if (c.elementMap.empty()) c.elementMap.resize(1);
    c.elementMap[0] = 1;
    c.elementMapCount = 1;
    c.nextElementSlot = 1;

    c.materials.setCount(1);
    c.properties.setCount(1);
    gp_mat& m = c.materials.grow(1);
    m = gp_mat();
    m.activity = 1;
    m.number = 1;
    m.emod[0] = m.emod[1] = m.emod[2] = 1000000.0;
    m.poiss[0] = m.poiss[1] = 0.3;
    m.thermal = 5e-6;
    m.wden = 0.02025462962962963;
    // A colour of its own, so that pictures tell the member from the symbols.
    m.colour = gfx::rgb(205, 133, 63);
    gp_prop& p = c.properties.grow(1);
    p = gp_prop();
    p.activity = 1;
    p.number = 1;
    p.group = 1;
    p.value[0] = 10.0;
    p.value[1] = 500.0;
    p.value[2] = 100.0;
    p.value[3] = 20.0;

    c.reportOptions.setCount(1);
    roptions& r = c.reportOptions.grow(1);
    r = roptions();
    r.activity = 1;
    r.number = 1;
    r.group = 1;
    r.type = 1;
    r.elemlist = "All";
    c.outputOptions = options();
    c.outputOptions.echo = "Y";
    c.outputOptions.combination_list = "All";
    c.outputOptions.envelope_list = "All";
    c.outputOptions.prn_report = "R";
    c.outputOptions.displ_list = "All";
    c.outputOptions.reacts_list = "All";
    c.outputOptions.forces_list = "All";
    c.outputOptions.anatype = 1;
    c.nodeOrder.clear();
    for (int i = 1; i <= c.nodes.count(); ++i) c.nodeOrder.push_back(i);
    c.segments.setCount(0);
    c.segments.clear();
    if (c.nodes.count() > 2) {
        c.segments.push_back(1);
        c.segments.push_back(c.nodes.count() - 2);
        for (int i = 2; i < c.nodes.count(); ++i) c.segments.push_back(-i);
    }
    c.segments.setCount(static_cast<int>(c.segments.size()));

    c.cases.setCount(1);
    st_cases& dead = c.cases.grow(1);
    dead = st_cases();
    dead.activity = 1;
    dead.number = 1;
    dead.kind = CASE_D;
    dead.description = "Dead";
    // The dead load alone as a combination, and its envelope.
    c.combinations.setCount(1);
    st_combs& combination = c.combinations.grow(1);
    combination = st_combs();
    combination.activity = 1;
    combination.number = 1;
    combination.description = "D";
    combination.factors = "1.0*1";
    c.envelopes.setCount(1);
    st_envls& envelope = c.envelopes.grow(1);
    envelope = st_envls();
    envelope.activity = 1;
    envelope.number = 1;
    envelope.description = "Design";
    envelope.comb_list = "1";

    c.elementLoads.setCount(static_cast<int>(spec.loads.size()));
    int number = 0;
    for (const ColumnLoad& load : spec.loads) {
        el_loads& l = c.elementLoads.grow(++number);
        l = el_loads();
        l.activity = 1;
        l.number = number;
        l.group = 1;
        l.caselist = "1";
        l.elemlist = "1";
        l.ldsys = 1; // the column's own axes
        l.ldtype = load.type;
        if (load.type == 0) {
            l.dist_list = std::to_string(load.at);
            l.load_value[1 + load.component] = load.value;
        } else {
            l.load_value[0] = load.at;
            l.load_value[1] = load.end;
            l.load_value[2 + load.component] = load.value;
        }
    }
}

} // namespace column_test
