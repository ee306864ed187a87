/*
 * Feeds hand-written model blocks to the reader and checks what ends up in the structure and which
 * line numbers the user is told about. A test passes text through read(), which runs ReadTELKAN on
 * the fixture's structure, then compares warnedLines(), gathered from the recorded error dialogs,
 * with the numbers expected. The structure and the dialog list both outlive a single read, so
 * tests that read several blocks reset what they compare in between. Expected line numbers count
 * from 1 at the first line of the body, so adding or removing a body line shifts the numbers after
 * it.
 */
#include "model_fixture.h"

#include "core/units.h"
#include "model/model_block.h"
#include "platform/project_dialogs.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace model_test {
namespace {

class ModelBlockReadTest : public ModelFixture {
protected:
    // Reads a block body (the lines after "[TELKAN]"), counting from line 1.
    int read(const std::string& body, std::istringstream* rest = nullptr) {
        // Without a stream from the caller the body is read from a local one. With one, the
        // caller's stream is loaded with the body and stays alive afterwards, so the test can look
        // at the text the reader left unread. The returned number is that of the last line
        // consumed.
        std::istringstream local(body);
        std::istringstream& in = rest ? *rest : local;
        if (rest) in.str(body);
        int line = 0;
        structure->ReadTELKAN(in, line);
        return line;
    }

    // The line numbers named by the invalid-entry errors shown: "Invalid
    // entry on line 7", or one summary "3 invalid entries, on lines 2, 5, 9".
    std::vector<int> warnedLines() const {
        std::vector<int> out;
        for (const testing_support::ShownDialog& d : dialogs.shown()) {
            if (d.templateId != platform::_reporterror::IDD) continue;
            const std::string& text = d.texts.at(platform::IDC_LINE1);
            std::size_t at = text.find("on line");
            if (at == std::string::npos) continue;
            at = text.find(' ', at + 3);
            std::istringstream numbers(text.substr(at));
            std::string word;
            while (numbers >> word && std::isdigit(static_cast<unsigned char>(word[0])))
                out.push_back(std::atoi(word.c_str()));
        }
        return out;
    }
};

// Builds a connection line: the node number, then 24 places of which the first holds the given
// element and the other 23 are zero. For example, conn(3, 2) starts with "3 2 0 0".
std::string conn(int node, int first) {
    std::string text = std::to_string(node) + " " + std::to_string(first) + " ";
    for (int k = 1; k < 24; ++k) text += "0 ";
    return text;
}

struct Case {
    const char* name;
    std::string body;
    std::vector<int> warned;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each gets the
    // structure it examines as its argument.
    void (*check)(const Structure&);
};

// Each row reads one faulty block into a new structure, then compares the warned lines, the
// structure's own warning counter and the stored records. Good entries stand next to the bad ones
// to show that the reader finds its place again after an error.
TEST_F(ModelBlockReadTest, BadLinesAreReportedWithTheirNumberAndStoreNothing) {
    const std::string support20 = " 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    const Case cases[] = {
        {"node line with too few values",
         "[Nodes]\n1 1 0 0\n2 1 12 0 0\n[EndTELKAN]\n",
         {2},
         [](const Structure& s) {
             EXPECT_EQ(s.nodes.count(), 1);
             EXPECT_EQ(s.maxNodeNumber, 2);
             // nodeMap is indexed by node number less one and holds the place in nodes counted
             // from 1, with 0 for a number that has no node. Node 1 was refused, so its entry is
             // 0, while node 2 is the first one stored and gets 1.
             EXPECT_EQ(s.nodeMap[0], 0);
             EXPECT_EQ(s.nodeMap[1], 1);
             EXPECT_EQ(s.nodes[0].number, 2);
         }},
        {"node numbers outside 1..99999 and numbers that are no numbers",
         "[Nodes]\n0 1 0 0 0\n-4 1 0 0 0\n100000 1 0 0 0\n3 1 nan 0 0\n4 1 1e999 0 0\n99999999999 1 0 0 0\n"
         "2 1 12 0 0\n[EndTELKAN]\n",
         {2, 3, 4, 5, 6, 7},
         [](const Structure& s) {
             EXPECT_EQ(s.nodes.count(), 1);
             EXPECT_EQ(s.maxNodeNumber, 2);
             // A refused number must not enlarge the map either: had 100000 been used as an index
             // before its check, the map would have grown far past the two entries that node 2
             // needs.
             EXPECT_LE(s.nodeMap.size(), 2u);
         }},
        {"supports and connections of nodes that are not there",
         "[Nodes]\n1 1 0 0 0\n3 1 24 0 0\n[Supports]\n2" + support20 + "\n7" + support20 + "\n3" +
             support20.substr(0, support20.size() - 4) + "\n1" + support20 + "\n[ConnectionArray]\n" +
             "1 1 -2" + conn(0, 0).substr(3) + "\n" + conn(9, 1) + "\n" + conn(3, 2) + "\n[EndTELKAN]\n",
         {6, 7, 10, 11},
         [](const Structure& s) {
             EXPECT_EQ(s.nodes[0].code[0], 1);
             EXPECT_EQ(s.nodes[1].code[0], 0);
             EXPECT_EQ(s.nodes[0].conn[0], 0);
             EXPECT_EQ(s.nodes[1].conn[0], 2);
         }},
        {"elements on missing nodes, out-of-range numbers and short node lines",
         "[Nodes]\n1 1 0 0 0\n2 1 10 0 0\n[Elements]\n1 1 1 1 1\n1 9\n100000 1 1 1 1\n1 2\n2 1 1 -1 1\n1 2\n"
         "3 1 11 1 1\n1 1 2\n4 1 1 1 1\n1\n[EndTELKAN]\n",
         {6, 7, 9, 14},
         [](const Structure& s) {
             EXPECT_EQ(s.elementCount, 1);
             EXPECT_EQ(s.elementMapCount, 1);
             ASSERT_EQ(s.elementMap.size(), 3u);
             EXPECT_EQ(s.elementMap[0], 0);
             EXPECT_EQ(s.elementMap[2], 1);
             EXPECT_EQ(s.elements[0].number, 3);
             EXPECT_EQ(s.elements[0].group, 11);
             EXPECT_EQ(s.elements[0].composite_prop_id, 1);
             EXPECT_EQ(s.elements[0].node2, 2);
         }},
        {"material and property numbers beyond any model",
         "[Material]\n100000 1\nBad\n1 2 3 4 5 6 7 8\n2 1\nOak\n1.5e6 1.5e6 1.5e6 0.3 0.3 0 0 50\n3 "
         "1\nPine\n1 2 3\n"
         "[Properties]\n200000 1 1\nBig\n1 2 3 4 5 6 7 8\n1 1 3\nTruss\n2.5\n[EndTELKAN]\n",
         {2, 10, 12},
         [](const Structure& s) {
             EXPECT_EQ(s.materials.count(), 2);
             EXPECT_LE(s.materials.size(), 3u);
             EXPECT_EQ(s.materials[1].name, "Oak");
             EXPECT_EQ(s.properties.count(), 1);
             EXPECT_LE(s.properties.size(), 2u);
             EXPECT_EQ(s.properties[0].designation, "Truss");
             EXPECT_DOUBLE_EQ(s.properties[0].value[0], 2.5);
         }},
        {"conditions of an element beyond the elements read",
         "[Nodes]\n1 1 0 0 0\n2 1 10 0 0\n[Elements]\n1 1 3 1 1\n1 2\n[Conditions]\n9 3 0\n0 0 0 0 0 0\n0.5\n"
         "1 3 0\n0 0 0 0 0 0\n30\n[EndTELKAN]\n",
         {8},
         [](const Structure& s) { EXPECT_NEAR(s.elements[0].gamma, M_PI / 6, 1e-12); }},
        {"segments with nodes beyond the model, short lines and empty places",
         "[Nodes]\n1 1 0 0 0\n2 1 10 0 0\n3 1 20 0 0\n[Segments]\n1 2\n2 7\n1 3\n2 0 -3\n2 "
         "2\n3\n[EndTELKAN]\n",
         {7, 11},
         [](const Structure& s) {
             ASSERT_EQ(s.segments.count(), 4);
             EXPECT_EQ(std::vector<int>(s.segments.begin(), s.segments.begin() + 4),
                       (std::vector<int>{1, 2, 2, -3}));
         }},
        {"loads with short lines, and one cut off by the end of the file",
         "[ElementLoads]\n1 1 1\nShort values\n1\n1\n0 0 0\n0 10\n0 -1 0 0 0\n2 1 1\nTime\n0,1\n3 x\n"
         "[AreaLoads]\n1 1 1\nEnds inside\n1\n",
         {8, 12},
         [](const Structure& s) {
             // The first load has five values where six are needed. The second has a case list
             // starting with 0, so a line with time function and delay follows, and "x" is no
             // delay. The area load that runs into the end of the text is dropped without a
             // warning.
             EXPECT_EQ(s.joinedLoadCount, 0);
             EXPECT_EQ(s.elementLoads.count(), 0);
             EXPECT_EQ(s.areaLoads.count(), 0);
         }},
        {"an unreadable analysis type starts the options again",
         "[OutputOptions]\nout.txt\nN\nAll\nAll\nAll\nN\nN\nN\nN\ntwo\ntelkan.txt\nY\n1-"
         "2\nAll\nAll\nN\nN\nN\nN\n7\n"
         "All\n1\nAll\n[EndTELKAN]\n",
         {11},
         [](const Structure& s) {
             EXPECT_EQ(s.outputOptions.device, "telkan.txt");
             EXPECT_EQ(s.outputOptions.echo, "Y");
             EXPECT_EQ(s.outputOptions.case_list, "1-2");
             EXPECT_EQ(s.outputOptions.anatype, 1);
             EXPECT_EQ(s.outputOptions.reacts_list, "1");
         }},
        {"headers in any case; a header with a blank after it is a data line",
         "before any section\n[nodes]\n1 1 0 0 0\n[Nodes] \n[SELFWEIGHT]\n1 1\nOwn\n1\n1\n0 -1 "
         "0\n[EndTELKAN]\n",
         {4},
         [](const Structure& s) {
             EXPECT_EQ(s.nodes.count(), 1);
             EXPECT_EQ(s.selfWeights.count(), 1);
             EXPECT_DOUBLE_EQ(s.selfWeights[0].y_mult, -1);
         }},
        // Each field is a number only when the whole field is one; a number
        // given twice, a kind or group outside its table and a repetition
        // beyond the bound of a list are reported with their line.
        {"fields that are only partly numbers",
         "[Nodes]\n1 1 2,5 0 0\n2 1 0x10 0 0\n3 1 1.5e2 0 0\n0x4 1 0 0 0\n5 1 -inf 0 0\n[EndTELKAN]\n",
         {2, 3, 5, 6},
         [](const Structure& s) {
             EXPECT_EQ(s.nodes.count(), 1);
             EXPECT_EQ(s.nodes[0].number, 3);
             EXPECT_DOUBLE_EQ(s.nodes[0].x, 1800); // 1.5e2 ft
         }},
        {"a node number given twice",
         "[Nodes]\n1 1 0 0 0\n2 1 10 0 0\n1 1 99 0 0\n[EndTELKAN]\n",
         {4},
         [](const Structure& s) {
             EXPECT_EQ(s.nodes.count(), 2);
             // The first entry with a number wins: the map still points to place 1 and x stays 0
             // instead of becoming 99 ft.
             EXPECT_EQ(s.nodeMap[0], 1);
             EXPECT_DOUBLE_EQ(s.nodes[0].x, 0);
         }},
        {"an element number given twice, and groups outside the table",
         "[Nodes]\n1 1 0 0 0\n2 1 10 0 0\n[Elements]\n1 1 1 1 1\n1 2\n1 1 3 1 1\n2 1\n2 1 12 1 1\n1 2\n"
         "3 1 0 1 1\n1 2\n4 1 11 1 1\n0 1 2\n[Properties]\n1 1 13\nNo group\n[EndTELKAN]\n",
         {7, 9, 11, 16},
         [](const Structure& s) {
             // Groups 1 and 11 are accepted here, 0 and 12 are refused. Elements are stored
             // without gaps, so element 4 takes index 1 right behind element 1.
             EXPECT_EQ(s.elementCount, 2);
             EXPECT_EQ(s.elementMap[0], 1);
             EXPECT_EQ(s.elements[0].group, 1);
             EXPECT_EQ(s.elements[1].group, 11);
             EXPECT_EQ(s.properties.count(), 0);
         }},
        {"load-case kinds outside the table",
         "[Cases]\n1 1 3\nDead\n2 1 20\nKind twenty\n3 1 -1\nNegative\n4 1 19\nSnow2 special\n[EndTELKAN]\n",
         {4, 6},
         [](const Structure& s) {
             // Load cases are packed in the order read, unlike materials: case 4 follows case 1 at
             // index 1, and the refused cases 2 and 3 leave no empty places.
             ASSERT_EQ(s.cases.count(), 2);
             EXPECT_EQ(s.cases[0].description, "Dead");
             EXPECT_EQ(s.cases[1].description, "Snow2 special");
         }},
        {"combination codes of a response spectrum beyond one int",
         "[OutputOptions]\ntelkan.txt\nY\nAll\nAll\nAll\nN\nN\nN\nN\n3\n3\n5 0.001 0.05 1 3 2147483647\nN\n"
         "[EndTELKAN]\n",
         {13},
         [](const Structure& s) { EXPECT_EQ(s.outputOptions.comb_code, options().comb_code); }},
        {"positions repeated beyond the bound of a list",
         "[ElementLoads]\n1 1 1\nHung\n1\n1\n0 1 0\n1*2000000000\n0 -1 0 0 0 0\n2 1 1\nHuge\n1\n1\n0 1 0\n"
         "0.5*1e40\n0 -1 0 0 0 0\n3 1 1\nFine\n1\n1\n0 1 0\n4@0.25\n0 -1 0 0 0 0\n[EndTELKAN]\n",
         {7, 8, 14, 15},
         [](const Structure& s) {
             // Once a position list is refused, its entry is given up and the value line after it
             // is tried as the head of a new entry, which explains the pairs 7, 8 and 14, 15. The
             // next real head, "2 1 1" or "3 1 1", brings the reader back into step.
             ASSERT_EQ(s.joinedLoadCount, 1);
             EXPECT_EQ(s.elementLoads[0].description, "Fine");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new structure and an empty dialog list keep the records and warnings of one row out of
        // the next; the trace adds the row's name to a failure.
        structure = std::make_unique<TestStructure>(project.get());
        dialogs.clear();
        read(c.body);
        EXPECT_EQ(warnedLines(), c.warned);
        EXPECT_EQ(structure->modelBlockWarnings, static_cast<int>(c.warned.size()));
        c.check(*structure);
    }
}

TEST_F(ModelBlockReadTest, ReadingStopsAfterTheEndOfTheBlock) {
    std::istringstream in;
    // The result 4 is the line of [EndTELKAN]. The reader must not consume or buffer anything past
    // it, since whoever owns the stream goes on reading from the next line.
    EXPECT_EQ(read("[Cases]\n1 1 1\nDead\n[EndTELKAN]\n[Application]\n", &in), 4);
    std::string next;
    std::getline(in, next);
    EXPECT_EQ(next, "[Application]");
    EXPECT_EQ(structure->cases.count(), 1);
    EXPECT_EQ(structure->cases[0].description, "Dead");
    EXPECT_TRUE(warnedLines().empty());
}

TEST_F(ModelBlockReadTest, LineEndsAndLongDescriptionsComeThrough) {
    // The carriage returns must be gone from the stored text and must not keep "[Combinations]\r"
    // from matching as a header. The 400 characters show that a description is not cut to a short
    // fixed length.
    const std::string longText(400, 'x');
    read("[Combinations]\r\n1 1\r\n" + longText + "\r\n1.2*1,1.6*2\r\n[EndTELKAN]\r\n");
    ASSERT_EQ(structure->combinations.count(), 1);
    EXPECT_EQ(structure->combinations[0].description, longText);
    EXPECT_EQ(structure->combinations[0].factors, "1.2*1,1.6*2");
}

TEST_F(ModelBlockReadTest, LoadsAreReadInTheFileUnits) {
    // Kips and feet: a point load of 1 kip, a uniform 0.5 kip/ft from 2 ft to 10 ft.
    Units::PutUnit(US, FORCE, FORCE_KIP);
    Units::PutUnit(US, MOMENT, MOMENT_FT_KIP);
    read("[ElementLoads]\n1 1 1\nP\n1\n1\n0 0 0\n2,10\n0 -1 0 0 0 2\n2 1 1\nW\n0,1,2\n5 0.5\n1\n1 0 0\n2 10\n"
         "0 -0.5 0 0 0 0\n[NodalLoads]\n1 1\nN\n1\n2\n1 0 0 0 0 0 0 0 90\n[EndTELKAN]\n");
    ASSERT_EQ(structure->joinedLoadCount, 2);
    const el_loads& point = structure->elementLoads[0];
    // Stored values are in inches and pounds: 2 and 10 ft become 24 and 120, 1 kip becomes 1000
    // lb, and the moment of 2 ft-kip becomes 2 * 12 * 1000 = 24000.
    EXPECT_EQ(point.dist_list, "24,120");
    EXPECT_DOUBLE_EQ(point.load_value[2], -1000);
    EXPECT_DOUBLE_EQ(point.load_value[6], 24000);
    const el_loads& uniform = structure->elementLoads[1];
    // A case list starting with 0 marks a load driven by a time function: "0,1,2" is stored as
    // just "0", and the line "5 0.5" after it gives function number 5 and delay 0.5.
    EXPECT_EQ(uniform.caselist, "0");
    EXPECT_EQ(uniform.timefun_no, 5);
    EXPECT_DOUBLE_EQ(uniform.delay, 0.5);
    EXPECT_DOUBLE_EQ(uniform.load_value[0], 24);
    EXPECT_DOUBLE_EQ(uniform.load_value[1], 120);
    // The load per length converts both units: 0.5 kip/ft is 500 lb over 12 in, about 41.67 lb/in.
    // The nodal load's angle below is given in degrees in the file and stored in radians.
    EXPECT_NEAR(uniform.load_value[3], -500.0 / 12, 1e-9);
    ASSERT_EQ(structure->nodalLoads.count(), 1);
    EXPECT_DOUBLE_EQ(structure->nodalLoads[0].px, 1000);
    EXPECT_NEAR(structure->nodalLoads[0].gamma, M_PI / 2, 1e-12);
    EXPECT_TRUE(warnedLines().empty());
}

// A load's eccentricities follow its kinds on the same line, in the file's
// length unit: a line without them (every file written before they were)
// reads as a load without eccentricity, and a line with one or two of them is
// refused at its number.
TEST_F(ModelBlockReadTest, EccentricitiesFollowTheLoadKindsInFileLengths) {
    Units::PutUnit(US, LENGTH, LENGTH_FT);
    struct Row {
        const char* kinds;
        bool stored;
        double ex, ey, ez; // inches
    };
    // Three numbers after the three kinds are accepted; one, two or four of them, or a field that
    // is no number, refuse the line. In feet, "0.5 -0.25 2" becomes 6, -3 and 24 inches.
    for (const Row& r : {Row{"0 1 1", true, 0, 0, 0}, Row{"0 1 1 0.5 -0.25 2", true, 6, -3, 24},
                         Row{"0 1 1 0 1.5 0", true, 0, 18, 0}, Row{"0 1 1 0.5", false, 0, 0, 0},
                         Row{"0 1 1 0.5 1", false, 0, 0, 0}, Row{"0 1 1 0.5 1 1 1", false, 0, 0, 0},
                         Row{"0 1 1 0.5 x 1", false, 0, 0, 0}}) {
        SCOPED_TRACE(r.kinds);
        structure->elementLoads.clear();
        // The list keeps its count apart from its size, so clearing it is followed by setting the
        // count, and joinedLoadCount is a third number to reset by hand.
        structure->elementLoads.setCount(0);
        structure->joinedLoadCount = 0;
        dialogs.clear();
        read(std::string("[ElementLoads]\n1 1 1\nP\n1\n1\n") + r.kinds + "\n0.5\n0 -1000 0 0 0 0\n[EndTELKAN]\n");
        if (!r.stored) {
            EXPECT_EQ(structure->elementLoads.count(), 0);
            // The kinds line is named; the lines after it are then read as
            // heads of entries and named in turn, as for every broken entry.
            EXPECT_EQ(warnedLines(), (std::vector<int>{6, 7, 8}));
            continue;
        }
        ASSERT_EQ(structure->elementLoads.count(), 1);
        const el_loads& l = structure->elementLoads[0];
        EXPECT_DOUBLE_EQ(l.ex, r.ex);
        EXPECT_DOUBLE_EQ(l.ey, r.ey);
        EXPECT_DOUBLE_EQ(l.ez, r.ez);
        EXPECT_DOUBLE_EQ(l.load_value[2], -1000);
        EXPECT_TRUE(warnedLines().empty());
    }
}

// A model of more nodes or elements than a model takes is refused at the
// entry past the limit: nothing after it is read, what was read of it is
// given back, and the message names the line and the limit. One node fewer
// is read whole.
TEST_F(ModelBlockReadTest, AModelOfMoreNodesOrElementsThanTheLimitIsRefusedWhereTheCountPassesIt) {
    auto nodeLines = [](int count) {
        std::string text = "[Nodes]\n";
        for (int n = 1; n <= count; ++n) text += std::to_string(n) + " 1 " + std::to_string(n) + " 0 0\n";
        return text;
    };
    // After the refused entry: a bad line the reader would warn about.
    const std::string after = "[Elements]\n1 1 1 1 1\n1 99\n[EndTELKAN]\n[Application]\n";
    const int limit = kel::maxModelNumber;

    std::istringstream rest;
    dialogs.clear();
    // The sum is the [Nodes] header, limit + 1 node lines, the three lines from [Elements] to the
    // bad node line, and [EndTELKAN]. The rest of the block is still consumed after the refusal,
    // so the stream stands at [Application].
    EXPECT_EQ(read(nodeLines(limit + 1) + after, &rest), 1 + limit + 1 + 3 + 1) << "read to [EndTELKAN]";
    std::string next;
    std::getline(rest, next);
    EXPECT_EQ(next, "[Application]");
    EXPECT_EQ(structure->modelRefusal, "Line " + std::to_string(limit + 2) + ": the model holds more than " +
                                           std::to_string(limit) + " nodes, the most a model takes; it is not read");
    EXPECT_EQ(structure->modelBlockWarnings, 0) << "nothing after the refused entry is read";
    EXPECT_EQ(structure->nodes.count(), 0);
    EXPECT_EQ(structure->nodes.size(), 0u) << "the nodes read are given back";
    EXPECT_TRUE(structure->nodeMap.empty());
    std::vector<std::string> shown;
    for (const testing_support::ShownDialog& d : dialogs.shown())
        if (d.templateId == platform::_reporterror::IDD) shown.push_back(d.texts.at(platform::IDC_LINE1));
    EXPECT_EQ(shown, std::vector<std::string>{structure->modelRefusal});

    // Elements: the limit counts entries of elements as of nodes.
    std::string elements = nodeLines(2) + "[Elements]\n";
    // The numbers run 2, 3, up to limit, then 1, and the last entry is 2 again. No number is above
    // the limit, so the refusal has to come from counting entries and not from the size of a
    // number.
    for (int e = 1; e <= limit + 1; ++e) elements += std::to_string(e % limit + 1) + " 1 1 1 1\n1 2\n";
    structure = std::make_unique<TestStructure>(project.get());
    read(elements + "[EndTELKAN]\n");
    EXPECT_NE(structure->modelRefusal.find("more than " + std::to_string(limit) + " elements"), std::string::npos)
        << structure->modelRefusal;
    EXPECT_EQ(structure->elementCount, 0);

    // At the limit the model is read whole.
    structure = std::make_unique<TestStructure>(project.get());
    dialogs.clear();
    read(nodeLines(limit) + "[EndTELKAN]\n");
    EXPECT_EQ(structure->modelRefusal, "");
    EXPECT_EQ(structure->nodes.count(), limit);
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
} // namespace model_test
