#include "opener/picture_document.h"

#include "opener/word_automation.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace pallex {
namespace {

constexpr int kTwipsPerPixel = 15;
// A line of the paragraph holding the picture takes some height of its own.
constexpr int kParagraphAllowance = 240;

std::string documentStart() {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\n"
           "\\paperw" + std::to_string(kPageWidth) + "\\paperh" + std::to_string(kPageHeight) +
           "\\margl" + std::to_string(kMargin) + "\\margr" + std::to_string(kMargin) + "\\margt" +
           std::to_string(kMargin) + "\\margb" + std::to_string(kMargin) + "\\landscape\n";
}

// The whole file, read through a descriptor that refuses a link in its place.
QByteArray readPicture(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw AutomationError("the picture " + path + " cannot be opened");
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            close(fd);
            throw AutomationError("the picture " + path + " cannot be read");
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    close(fd);
    return bytes;
}

} // namespace

std::string blankDocument() {
    return documentStart() + "\\pard\\plain\\f0\\fs24\\par\n}\n";
}

PictureGoal pictureGoal(int widthPixels, int heightPixels) {
    const double width = static_cast<double>(widthPixels) * kTwipsPerPixel;
    const double height = static_cast<double>(heightPixels) * kTwipsPerPixel;
    const double roomWidth = kPageWidth - 2 * kMargin;
    const double roomHeight = kPageHeight - 2 * kMargin - kParagraphAllowance;
    const double scale = std::min({1.0, roomWidth / width, roomHeight / height});
    return {std::max(1, static_cast<int>(std::floor(width * scale))),
            std::max(1, static_cast<int>(std::floor(height * scale)))};
}

std::string pictureDocument(const std::string& picturePath) {
    QByteArray bytes = readPicture(picturePath);
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw AutomationError("the file " + picturePath + " is not a picture");

    QByteArray png;
    QBuffer target(&png);
    target.open(QIODevice::WriteOnly);
    if (!image.save(&target, "PNG")) throw AutomationError("the picture cannot be encoded");

    const PictureGoal goal = pictureGoal(image.width(), image.height());
    std::string out = documentStart();
    out += "\\pard\\plain\\qc\\f0\\fs24{\\pict\\pngblip\\picw" + std::to_string(image.width()) + "\\pich" +
           std::to_string(image.height()) + "\\picwgoal" + std::to_string(goal.width) + "\\pichgoal" +
           std::to_string(goal.height) + "\n";
    static const char digits[] = "0123456789abcdef";
    out.reserve(out.size() + static_cast<std::size_t>(png.size()) * 2 + static_cast<std::size_t>(png.size()) / 64 + 16);
    for (qsizetype i = 0; i < png.size(); ++i) {
        const auto byte = static_cast<unsigned char>(png[i]);
        out += digits[byte >> 4];
        out += digits[byte & 15];
        if (i % 64 == 63) out += '\n';
    }
    out += "}\\par\n}\n";
    return out;
}

} // namespace pallex
