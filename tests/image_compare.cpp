// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Compares two images by their decoded pixels, as they show over any background (premultiplied
// by their alpha): the same size, and no channel of any pixel further apart than TOLERANCE
// levels (default 2). Encoders, and the drawing on other processors, may differ in the bytes.
//
//   image_compare EXPECTED ACTUAL [TOLERANCE]
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: image_compare EXPECTED ACTUAL [TOLERANCE]\n");
        return 2;
    }
    const int tolerance = argc == 4 ? std::atoi(argv[3]) : 2;
    QImage images[2];
    for (int i = 0; i < 2; ++i) {
        if (!images[i].load(QString::fromLocal8Bit(argv[i + 1]))) {
            std::fprintf(stderr, "image_compare: cannot read %s\n", argv[i + 1]);
            return 2;
        }
        images[i].convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    if (images[0].size() != images[1].size()) {
        std::printf("%s is %dx%d, %s %dx%d\n", argv[1], images[0].width(), images[0].height(),
                    argv[2], images[1].width(), images[1].height());
        return 1;
    }
    int worst = 0;
    long differing = 0;
    for (int y = 0; y < images[0].height(); ++y) {
        for (int x = 0; x < images[0].width(); ++x) {
            const QRgb a = images[0].pixel(x, y);
            const QRgb b = images[1].pixel(x, y);
            const int apart =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            worst = std::max(worst, apart);
            differing += apart > 0;
        }
    }
    if (worst > tolerance) {
        std::printf("%s and %s: %ld pixels differ, by up to %d levels (allowed: %d)\n", argv[1],
                    argv[2], differing, worst, tolerance);
        return 1;
    }
    return 0;
}
