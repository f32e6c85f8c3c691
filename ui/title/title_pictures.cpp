// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "title_pictures.h"

#include "title_drawing.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QResource>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace radixel {

namespace {

// The stored form, in words of the building machine's byte order: a header,
// the colours, then one run per horizontal stretch of one colour.
struct Header {
    // The image's resolution, or 0 for a picture without text, which holds at any.
    std::uint32_t dotsPerMeterX;
    std::uint32_t dotsPerMeterY;
    std::uint32_t devicePixelRatio;
    std::uint32_t endX;
    std::uint32_t endY;
    // The image must be at least this large, in device pixels: every run lies inside.
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t colourCount;
};

struct Run {
    std::uint16_t y;
    std::uint16_t x;
    std::uint16_t length;
    // Index into the colours.
    std::uint16_t colour;
};

// Checked before the cast: a double outside the word's range has no defined conversion.
bool IsWord(qreal value)
{
    return value >= 0 && value <= 0xFFFF && value == std::floor(value);
}

bool Qualifies(const QImage &image, const Header &header)
{
    if (image.format() != QImage::Format_RGB32 || image.devicePixelRatio() != header.devicePixelRatio)
        return false;
    // A new image takes the primary screen's logical DPI, 96 unless the screen's is
    // kept rather than scaled away (a rounding policy of Round on a 120 DPI screen).
    if (header.dotsPerMeterX != 0
        && (image.dotsPerMeterX() != int(header.dotsPerMeterX) || image.dotsPerMeterY() != int(header.dotsPerMeterY)))
        return false;
    // Where the image is smaller than the picture, the toolkit clips the drawing itself.
    return image.width() >= int(header.width) && image.height() >= int(header.height);
}

} // namespace

QString StoredTitleResource(int devicePixelRatio)
{
    return QStringLiteral(":/title_%1x.runs").arg(devicePixelRatio);
}

QByteArray EncodeTitlePicture(const QImage &picture, QPointF end, bool withText)
{
    const qreal ratio = picture.devicePixelRatio();
    if (picture.format() != QImage::Format_RGB32 || ratio < 1 || ratio != std::floor(ratio) || !IsWord(end.x())
        || !IsWord(end.y()) || picture.width() > 0xFFFF || picture.height() > 0xFFFF)
        return {};
    Header header{};
    if (withText) {
        header.dotsPerMeterX = std::uint32_t(picture.dotsPerMeterX());
        header.dotsPerMeterY = std::uint32_t(picture.dotsPerMeterY());
    }
    header.devicePixelRatio = std::uint32_t(ratio);
    header.endX = std::uint32_t(end.x());
    header.endY = std::uint32_t(end.y());

    const QRgb background = kTitleBackground.rgb();
    QHash<QRgb, std::uint16_t> index;
    std::vector<QRgb> colours;
    std::vector<Run> runs;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width();) {
            const QRgb colour = pixels[x];
            int stop = x + 1;
            while (stop < picture.width() && pixels[stop] == colour)
                ++stop;
            if (colour != background) {
                if (!index.contains(colour)) {
                    if (colours.size() > 0xFFFF)
                        return {};
                    index.insert(colour, std::uint16_t(colours.size()));
                    colours.push_back(colour);
                }
                runs.push_back({std::uint16_t(y), std::uint16_t(x), std::uint16_t(stop - x), index.value(colour)});
                header.width = std::max(header.width, std::uint32_t(stop));
                header.height = std::uint32_t(y + 1);
            }
            x = stop;
        }
    }
    header.colourCount = std::uint32_t(colours.size());
    QByteArray stored(reinterpret_cast<const char *>(&header), sizeof header);
    stored.append(reinterpret_cast<const char *>(colours.data()), qsizetype(colours.size() * sizeof(QRgb)));
    stored.append(reinterpret_cast<const char *>(runs.data()), qsizetype(runs.size() * sizeof(Run)));
    return stored;
}

bool CopyTitlePicture(const QString &resource, QImage &image, QPointF *end)
{
    const QByteArray stored = QResource(resource).uncompressedData();
    if (stored.size() < qsizetype(sizeof(Header)))
        return false;
    Header header;
    std::memcpy(&header, stored.constData(), sizeof header);
    const std::size_t body = std::size_t(stored.size()) - sizeof(Header);
    const std::size_t coloursSize = std::size_t(header.colourCount) * sizeof(QRgb);
    if (coloursSize > body || (body - coloursSize) % sizeof(Run) != 0 || !Qualifies(image, header))
        return false;
    std::vector<QRgb> colours(header.colourCount);
    std::memcpy(colours.data(), stored.constData() + sizeof(Header), coloursSize);

    const std::size_t count = (body - coloursSize) / sizeof(Run);
    const char *next = stored.constData() + sizeof(Header) + coloursSize;
    for (std::size_t i = 0; i < count; ++i, next += sizeof(Run)) {
        Run run;
        std::memcpy(&run, next, sizeof run);
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(run.y));
        std::fill_n(row + run.x, run.length, colours[run.colour]);
    }
    *end = QPointF(header.endX, header.endY);
    return true;
}

QImage StoredTitle(QSize logicalSize, qreal devicePixelRatio)
{
    const auto stored = std::find(std::begin(kStoredTitleRatios), std::end(kStoredTitleRatios), devicePixelRatio);
    if (stored == std::end(kStoredTitleRatios))
        return {};
    QImage image = NewPictureImage(logicalSize, devicePixelRatio, kTitleBackground);
    QPointF end;
    if (!CopyTitlePicture(StoredTitleResource(*stored), image, &end))
        return {};
    return image;
}

QString TitleFontIdentity(const QFont &font, const QPaintDevice *device)
{
    const QRawFont face = QRawFont::fromFont(QFont(font, device));
    // The head table holds the font file's checksum and revision.
    const QByteArray file = QCryptographicHash::hash(face.fontTable("head"), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("%1 %2 %3px head %4, Qt %5")
        .arg(face.familyName(), face.styleName())
        .arg(face.pixelSize())
        .arg(QString::fromLatin1(file), QString::fromLatin1(qVersion()));
}

QString StoredTitleFontIdentity()
{
    QFile stored(QString::fromLatin1(kTitleFontResource));
    if (!stored.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(stored.readAll()).trimmed();
}

} // namespace radixel
