#include "opener/office_word.h"
#include "opener/picture_document.h"
#include "opener/word_automation.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "support/environment_variable.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace pallex;
using testing_support::EnvironmentVariable;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

// A 24-bit BMP of width x height pixels, bottom-up rows padded to four
// bytes: a white ground with a black diagonal, the kind of drawing Print
// Screen saves.
std::string bitmap(int width, int height) {
    const int row = (width * 3 + 3) / 4 * 4;
    const int imageSize = row * height;
    std::string b;
    auto put16 = [&b](int v) { b += static_cast<char>(v & 255), b += static_cast<char>((v >> 8) & 255); };
    auto put32 = [&put16](int v) { put16(v & 0xffff), put16((v >> 16) & 0xffff); };
    b += "BM";
    put32(54 + imageSize);
    put32(0);
    put32(54);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(24);
    put32(0);
    put32(imageSize);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int y = 0; y < height; ++y) {
        std::string line(static_cast<std::size_t>(row), '\0');
        for (int x = 0; x < width; ++x) {
            const char v = x * height == y * width ? 0 : static_cast<char>(255);
            line[static_cast<std::size_t>(x * 3)] = line[static_cast<std::size_t>(x * 3 + 1)] =
                line[static_cast<std::size_t>(x * 3 + 2)] = v;
        }
        b += line;
    }
    return b;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}


// A private folder for documents, a BMP in it, a PATH that holds only the
// programs a case installs, and the display a case names. Programs started
// are recorded, not run.
class OfficeWordTest : public ::testing::Test {
protected:
    void SetUp() override {
        chmod(home.path().c_str(), 0700);
        folder = home.path() + "/";
        picture = folder + "Structural.bmp";
        writeFile(picture, bitmap(64, 40));
        path.set(bin.path());
        display.set(":7");
        wayland.unset();
        previousLauncher = platform::setProcessLauncher([this](const std::vector<std::string>& argv, bool wait) {
            EXPECT_FALSE(wait);
            started.push_back(argv);
            return 0;
        });
        previousBox = platform::setMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return platform::IDOK;
        });
    }
    void TearDown() override {
        platform::setProcessLauncher(previousLauncher);
        platform::setMessageBoxHandler(previousBox);
    }

    void install(const std::string& name) {
        writeFile(bin.file(name), "#!/bin/sh\nexit 0\n");
        chmod(bin.file(name).c_str(), 0755);
    }
    // LibreOffice's window-system plug-in beside its program: the build with windows.
    void installWindows() { writeFile(bin.file("libvclplug_genlo.so"), ""); }

    std::vector<std::string> documents() const {
        std::vector<std::string> found;
        for (const std::string& name : filesIn(home.path()))
            if (name.rfind("Structure-", 0) == 0) found.push_back(folder + name);
        return found;
    }

    TempFolder home, bin;
    std::string folder, picture;
    EnvironmentVariable path{"PATH"}, display{"DISPLAY"}, wayland{"WAYLAND_DISPLAY"};
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> boxes;

private:
    platform::ProcessLauncher previousLauncher;
    platform::MessageBoxHandler previousBox;
};

} // namespace

TEST(PictureDocument, PictureSizeIsFifteenTwipsAPixelShrunkToThePage) {
    // Room inside the margins: 15840 - 1440 = 14400 twips wide, 12240 - 1440 - 240 = 10560 high.
    struct Case {
        int w, h;
        PictureGoal goal;
    };
    for (const Case& c : {Case{64, 40, {960, 600}},
                          // 1920 px = 28800 twips: halved to the width; 1080 px -> 16200 / 2 = 8100.
                          Case{1920, 1080, {14400, 8100}},
                          // 800 x 1400 px: the height governs, 10560 / 21000 of 12000 twips = 6034.
                          Case{800, 1400, {6034, 10560}},
                          Case{960, 704, {14400, 10560}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const PictureGoal g = pictureGoal(c.w, c.h);
        EXPECT_EQ(g.width, c.goal.width);
        EXPECT_EQ(g.height, c.goal.height);
    }
}

TEST_F(OfficeWordTest, WriterWhenItHasWindowsElseTheDesktopElseNoWordProcessor) {
    struct Case {
        const char* name;
        bool office, windows, opener, display;
        std::string viewer;
    };
    const Case cases[] = {
        {"Writer with windows", true, true, true, true, "soffice"},
        {"headless LibreOffice: the desktop's program", true, false, true, true, "xdg-open"},
        {"no LibreOffice", false, false, true, true, "xdg-open"},
        {"no display", true, true, true, false, ""},
        {"nothing to show it with", true, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : filesIn(bin.path())) std::remove(bin.file(name).c_str());
        for (const std::string& d : documents()) std::remove(d.c_str());
        if (c.office) install("soffice");
        if (c.windows) installWindows();
        if (c.opener) install("xdg-open");
        if (c.display)
            display.set(":7");
        else
            display.unset();
        started.clear();
        boxes.clear();

        OfficeWord word(folder);
        const int result = openWordFile(word, picture);
        if (c.viewer.empty()) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(boxes, std::vector<std::string>{"Couldn't Get Word Object."});
            EXPECT_TRUE(documents().empty());
            EXPECT_TRUE(started.empty());
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(boxes.empty());
            const std::vector<std::string> made = documents();
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{c.viewer, made[0]}}));
            struct stat st{};
            ASSERT_EQ(stat(made[0].c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << "the document is the user's alone";
            const std::string text = readFile(made[0]);
            EXPECT_NE(text.find("{\\pict\\pngblip\\picw64\\pich40\\picwgoal960\\pichgoal600\n89504e47"),
                      std::string::npos)
                << text.substr(0, 400);
        }
    }
}

TEST_F(OfficeWordTest, ABadPictureLeavesABlankDocumentOpenAndAnswersNought) {
    install("soffice");
    installWindows();
    struct Case {
        const char* name;
        std::string content; // "" leaves no file; "/" puts a folder in its place
    };
    for (const Case& c : {Case{"missing", ""}, Case{"not a picture", "BM this is not a bitmap"},
                          Case{"a folder", "/"}}) {
        SCOPED_TRACE(c.name);
        for (const std::string& d : documents()) std::remove(d.c_str());
        std::remove(picture.c_str());
        if (c.content == "/")
            mkdir(picture.c_str(), 0700);
        else if (!c.content.empty())
            writeFile(picture, c.content);
        started.clear();
        OfficeWord word(folder);
        EXPECT_EQ(openWordFile(word, picture), 0);
        EXPECT_TRUE(boxes.empty());
        const std::vector<std::string> made = documents();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(readFile(made[0]), blankDocument());
        EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"soffice", made[0]}}));
    }
}

TEST_F(OfficeWordTest, TwoCallsMakeTwoDocumentsUnderNamesNobodyCanPlant) {
    install("soffice");
    installWindows();
    // A link planted under a likely name is never written through.
    const std::string target = folder + "target";
    writeFile(target, "untouched");
    symlink(target.c_str(), (folder + "Structure-AAAAAA.rtf").c_str());
    OfficeWord first(folder), second(folder);
    EXPECT_EQ(openWordFile(first, picture), 1);
    EXPECT_EQ(openWordFile(second, picture), 1);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0][1], started[1][1]);
    EXPECT_EQ(readFile(target), "untouched");
    for (const auto& argv : started) EXPECT_NE(readFile(argv[1]).find("\\pngblip"), std::string::npos);
}

// The library itself, loaded as an outside caller loads it, on a real
// picture in the user's private folder; the document it makes is converted
// to PDF by LibreOffice and must hold exactly the one picture.
TEST(PallexLibrary, OpenWordFilePutsThePictureIntoADocumentThatHoldsOneImage) {
    EnvironmentVariable path("PATH"), runtime("XDG_RUNTIME_DIR"), display("DISPLAY"), home("HOME");
    const std::string realPath = path.saved();
    TempFolder user, bin, out;
    chmod(user.path().c_str(), 0700);
    const std::string pictureFolder = user.path() + "/keldrin";
    ASSERT_EQ(mkdir(pictureFolder.c_str(), 0700), 0);
    writeFile(pictureFolder + "/Structural.bmp", bitmap(64, 40));
    // The word processor the library finds writes down what it was asked to open.
    writeFile(bin.file("soffice"), "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    chmod(bin.file("soffice").c_str(), 0755);
    writeFile(bin.file("libvclplug_genlo.so"), "");
    runtime.set(user.path());
    display.set(":7");
    path.set(bin.path());

    void* library = dlopen(KELDRIN_PALLEX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Export = int (*)();
    auto openWordFileExport = reinterpret_cast<Export>(dlsym(library, "OpenWordFile"));
    ASSERT_NE(openWordFileExport, nullptr);
    EXPECT_EQ(openWordFileExport(), 1);
    dlclose(library);

    std::string document;
    for (int i = 0; i < 500 && document.empty(); ++i) {
        document = readFile(bin.file("soffice.args"));
        if (document.empty()) usleep(20000);
    }
    ASSERT_FALSE(document.empty()) << "the word processor was not started";
    document.pop_back(); // the line end
    EXPECT_EQ(document.rfind(pictureFolder + "/Structure-", 0), 0u) << document;

    // The conversion, with the real LibreOffice and a profile of its own.
    path.set(realPath);
    home.set(user.path());
    const std::string log = out.file("log");
    ASSERT_EQ(testing_support::runProgram({"soffice", "--headless", "--norestore",
                                           "-env:UserInstallation=file://" + user.path() + "/profile",
                                           "--convert-to", "pdf", "--outdir", out.path(), document},
                                          log, 180),
              0)
        << readFile(log);
    const std::string name = document.substr(document.rfind('/') + 1);
    const std::string pdf = out.file(name.substr(0, name.size() - 4) + ".pdf");
    ASSERT_EQ(testing_support::runProgram({"pdfimages", "-list", pdf}, log), 0) << readFile(log);
    // pdfimages lists a header of two lines, then one line an image:
    // page num type width height ...
    std::istringstream list(readFile(log));
    std::string line;
    std::vector<std::string> images;
    int lineNumber = 0;
    while (std::getline(list, line))
        if (++lineNumber > 2 && !line.empty()) images.push_back(line);
    ASSERT_EQ(images.size(), 1u) << readFile(log);
    std::istringstream fields(images[0]);
    int page = 0, number = 0, width = 0, height = 0;
    std::string type;
    fields >> page >> number >> type >> width >> height;
    EXPECT_EQ(page, 1);
    EXPECT_EQ(type, "image");
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 40);
}

// An outside caller sees one function: the export. Everything else the
// library holds (its own copy of the platform services among it) stays inside.
TEST(PallexLibrary, ItsOneExportedFunctionIsOpenWordFile) {
    TempFolder out;
    const std::string list = out.file("symbols");
    ASSERT_EQ(testing_support::runProgram({"nm", "-D", "--defined-only", KELDRIN_PALLEX_LIBRARY}, list), 0)
        << readFile(list);
    std::istringstream symbols(readFile(list));
    std::string line;
    std::vector<std::string> functions;
    while (std::getline(symbols, line)) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name && kind == "T") functions.push_back(name);
    }
    EXPECT_EQ(functions, std::vector<std::string>{"OpenWordFile"});
}
