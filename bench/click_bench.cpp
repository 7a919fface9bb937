// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One click in the offscreen window: the text set, 計算 clicked (through the same event-step
// connection the program uses), and the four result labels updated and repainted.
#include "form1.h"
#include "startup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

tessane::Form1 *form = nullptr;

void BM_Click(benchmark::State &state) {
    // Alternating texts, so that every click changes every label and refits its text.
    const QString texts[] = {QStringLiteral("15"), QStringLiteral("-32768"), QStringLiteral("959"),
                             QStringLiteral("0")};
    std::size_t i = 0;
    for (auto _ : state) {
        // The typing comes before the click and is not part of it.
        state.PauseTiming();
        form->Text1->setText(texts[i++ % std::size(texts)]);
        QCoreApplication::sendPostedEvents();
        form->repaint();
        state.ResumeTiming();

        form->Command1->click();
        // What the event loop does next, within the same frame: the events the click posted
        // (font changes, update requests), which paint the changed labels.
        QCoreApplication::sendPostedEvents();
    }
    if (form->Label4->text().isEmpty())
        state.SkipWithError("the click did not reach the labels");
}
BENCHMARK(BM_Click)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = tessane::openApplication(argc, argv);
    tessane::Form1 window;
    tessane::startProgram(window);
    QCoreApplication::processEvents();
    form = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
