// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ten thousand clicks, accepted and refused texts in turn: the labels always show the latest
// successful result, every refusal's message box is closed and gone, and the process's memory
// settles instead of growing with the clicks.
#include "form1.h"
#include "offscreen_main.h"
#include "startup.h"
#include "worked_results.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string_view>

namespace {

using tessane::testing::kWorkedResults;

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Bytes the allocator has handed out and not had back: unlike the resident size, it does not
// move with fragmentation or with when freed pages go back to the system.
long heapInUseKb() {
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Texts a user could paste that must all be refused.
QString refusedText(int i, QRandomGenerator &random) {
    switch (i % 5) {
    case 0:
        return QString(20000 + int(random.bounded(20000)), QChar(u'0' + i % 10)) + u'x';
    case 1:
        return QStringLiteral("12\n34");
    case 2:
        return QString(QChar(0xD800)) + QStringLiteral("15"); // a lone surrogate
    case 3:
        return QStringLiteral("\t\x01\x7f-6\u0085");
    default:
        return QString::number(32768 + int(random.bounded(100000)));
    }
}

// Qt's pixmap cache is emptied before the memory is read, and the allocator gives the freed
// pages back. Under Qt 6.4 it holds under 30 kB here; Qt 6.8 adds about 11 kB of pixmaps for
// each message box, so that it is still filling at click 1000, up to its limit (10 MB of pixels
// by default). That is bounded by the limit and all given back here: not
// a leak of the program's, which the figures read after it would show. Reports what the cache
// gave back.
long heapWithoutPixmapCacheKb(long &cacheKb) {
    const long before = heapInUseKb();
    QPixmapCache::clear();
    malloc_trim(0);
    const long after = heapInUseKb();
    cacheKb = before - after;
    return after;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void tenThousandClicks() {
        tessane::Form1 form;
        tessane::startProgram(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        int boxes = 0;
        QTimer closer;
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++boxes;
                box->accept();
            }
        });
        closer.start();

        QRandomGenerator random(20261218);
        QStringList expected = {"", "", "", ""};
        QString row = QStringLiteral("none yet");
        long warmKb = 0, warmHeapKb = 0, warmCacheKb = 0;
        const int clicks = 10000;
        for (int i = 0; i < clicks; ++i) {
            // The accepted texts are the worked results' readings in random order, each
            // click's results the row's.
            const bool accepted = i % 2 == 0;
            QString text;
            if (accepted) {
                const auto &worked = kWorkedResults[random.bounded(quint32(kWorkedResults.size()))];
                text = utf8(worked.text);
                row = utf8(worked.name);
                expected = {utf8(worked.radius), QString::number(worked.whole),
                            QString::number(worked.minutes), QString::number(worked.seconds)};
            } else {
                text = refusedText(i / 2, random);
            }
            form.Text1->setText(text);
            form.Command1->click();
            QCoreApplication::sendPostedEvents();
            const QStringList shown = {form.Label9->text(), form.Label4->text(),
                                       form.Label6->text(), form.Label10->text()};
            if (shown != expected)
                QFAIL(
                    qPrintable(QStringLiteral("click %1 (%2): shows %3; worked result %4 has %5")
                                   .arg(i)
                                   .arg(text.left(20), shown.join(' '), row, expected.join(' '))));
            if (i == 1000) {
                warmHeapKb = heapWithoutPixmapCacheKb(warmCacheKb);
                warmKb = residentKb();
            }
        }
        closer.stop();
        QCoreApplication::processEvents();

        QCOMPARE(boxes, clicks / 2);
        QVERIFY(!QApplication::activeModalWidget());
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<QMessageBox *>(top), "a message box was left behind");

        long endCacheKb = 0;
        const long endHeapKb = heapWithoutPixmapCacheKb(endCacheKb);
        const long endKb = residentKb();
        std::printf("after 1000 clicks: resident %ld kB, heap in use %ld kB (pixmap cache %ld kB); "
                    "after %d: %ld kB, %ld kB (%ld kB)\n",
                    warmKb, warmHeapKb, warmCacheKb, clicks, endKb, endHeapKb, endCacheKb);
        QVERIFY(warmKb > 0 && endKb > 0);
        // 9000 clicks later: a leak of 32 bytes a click or more fails on the heap; the resident
        // size, which the allocator's caching moves by up to a megabyte, may not double that.
        QVERIFY2(endHeapKb - warmHeapKb < 288,
                 qPrintable(QString::number(endHeapKb - warmHeapKb) + " kB more heap"));
        QVERIFY2(endKb - warmKb < 4096, qPrintable(QString::number(endKb - warmKb) + " kB more"));
    }
};

TESSANE_OFFSCREEN_TEST_MAIN(SoakTest)

#include "soak_test.moc"
