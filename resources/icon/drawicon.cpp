// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws Tessane's icon: a levelling staff, its graduation in alternating blocks, and the
// instrument's sight line meeting it. One design on a 32-unit grid for every size: the
// icon-group images in the old 2- and 16-colour palettes, crisp and without smoothing, and
// the desktop theme's sizes in full colour.
//
//   drawicon OUTPUT_DIR
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>

namespace {

enum class Palette { Mono, Vga16, Full };

struct Colours {
    QColor outline, staff, mark, accent, sight, instrument;
};

Colours coloursFor(Palette palette) {
    switch (palette) {
    case Palette::Mono:
        return {Qt::black, Qt::white, Qt::black, Qt::black, Qt::black, Qt::black};
    case Palette::Vga16:
        // All from the standard 16-colour palette.
        return {Qt::black,          Qt::white,          Qt::black,
                QColor(0xFF, 0, 0), QColor(0, 0, 0xFF), QColor(0x80, 0x80, 0x80)};
    case Palette::Full:
        break;
    }
    return {QColor(0x20, 0x24, 0x2A), QColor(0xFA, 0xF7, 0xEE), QColor(0x20, 0x24, 0x2A),
            QColor(0xD0, 0x2A, 0x1E), QColor(0x1E, 0x6F, 0xD0), QColor(0x6B, 0x72, 0x7C)};
}

// Straight colours from premultiplied ones, in exact integer arithmetic. Qt's own conversion
// divides by an approximate reciprocal whose precision depends on the processor's vector
// instructions, which made edge pixels differ by a level from one machine to another.
QImage unpremultiplied(const QImage &premultiplied) {
    QImage image(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            const auto straight = [alpha](int channel) {
                return alpha == 0 ? 0 : std::min(255, (channel * 255 + alpha / 2) / alpha);
            };
            out[x] = qRgba(straight(qRed(in[x])), straight(qGreen(in[x])), straight(qBlue(in[x])),
                           alpha);
        }
    }
    return image;
}

QImage draw(int size, Palette palette) {
    // Drawn premultiplied, the painter's own format, so that only the conversion above turns
    // it into the straight colours a PNG holds.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const Colours c = coloursFor(palette);
    const bool smooth = palette == Palette::Full;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.scale(size / 32.0, size / 32.0);

    // The staff: a tall board whose graduation is a checker of 2-unit blocks, the lower
    // metre dark and the upper red, as staffs are painted.
    const QRectF staff(4, 1, 11, 30);
    p.fillRect(staff, c.outline);
    p.fillRect(staff.adjusted(1, 1, -1, -1), c.staff);
    for (int i = 0; i < 14; ++i) {
        const QColor &colour = i < 7 ? c.accent : c.mark;
        p.fillRect(QRectF(i % 2 ? 10 : 5, 2 + 2 * i, 4, 2), colour);
    }

    // The instrument on its tripod, right, looking left along the sight line.
    p.setPen(Qt::NoPen);
    p.setBrush(c.instrument);
    p.drawRect(QRectF(21, 11, 9, 4)); // telescope
    p.drawRect(QRectF(24, 15, 3, 3)); // head
    QPainterPath legs;
    legs.moveTo(25, 18);
    legs.lineTo(20, 31);
    legs.lineTo(22, 31);
    legs.lineTo(25.5, 21);
    legs.lineTo(29, 31);
    legs.lineTo(31, 31);
    legs.closeSubpath();
    p.drawPath(legs);
    p.fillRect(QRectF(15, 12, 6, 2), c.sight); // the sight line reaching the staff
    p.end();
    return unpremultiplied(image);
}

bool save(const QImage &image, const QString &path) {
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "drawicon: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawicon OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "drawicon: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = save(draw(32, Palette::Mono), out.filePath("ico-32-2.png")) &&
              save(draw(32, Palette::Vga16), out.filePath("ico-32-16.png")) &&
              save(draw(16, Palette::Vga16), out.filePath("ico-16-16.png"));
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        ok = ok &&
             save(draw(size, Palette::Full), out.filePath(QString("tessane-%1.png").arg(size)));
    return ok ? 0 : 1;
}
