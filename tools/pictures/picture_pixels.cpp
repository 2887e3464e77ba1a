// Writes a picture as the window uses it at start-up: its width and height
// (32-bit, in the byte order of the machine), then its rows of 32-bit RGB
// pixels. Compiled in, these need no decoding.
//
//     picture_pixels INPUT.png OUTPUT
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_pixels INPUT OUTPUT\n");
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "picture_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::uint32_t size[2]
        = {static_cast<std::uint32_t>(picture.width()), static_cast<std::uint32_t>(picture.height())};
    QFile output(QString::fromLocal8Bit(argv[2]));
    bool written = output.open(QIODevice::WriteOnly)
        && output.write(reinterpret_cast<const char *>(size), sizeof size) == sizeof size;
    for (int row = 0; written && row < picture.height(); ++row) {
        const qint64 length = static_cast<qint64>(picture.width()) * 4;
        written = output.write(reinterpret_cast<const char *>(picture.constScanLine(row)), length) == length;
    }
    if (!written || !output.flush()) {
        std::fprintf(stderr, "picture_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
