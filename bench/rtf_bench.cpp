// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// LoadRtf into the help window's kind of view, for documents of 1,000 to
// 100,000 runs. The time per run must stay flat as the document grows.

#include "help_document.h"

#include <QApplication>
#include <QByteArray>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

// One paragraph, like the help document; bold and colour switch on and off so
// that every piece of text is a run of its own.
QByteArray DocumentOfRuns(int runs)
{
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}"
                   "{\\colortbl;\\red255\\green0\\blue0;}\\pard\\plain\\f0\\fs24 ");
    for (int i = 0; i < runs; ++i)
        rtf += (i % 2 == 0) ? "\\b\\cf1 run " : "\\b0\\cf0 text ";
    rtf += "\\par }";
    return rtf;
}

void BM_LoadRtf(benchmark::State &state)
{
    const int runs = static_cast<int>(state.range(0));
    const QByteArray rtf = DocumentOfRuns(runs);
    QTextEdit view;
    view.resize(530, 290);
    for (auto _ : state) {
        radixel::LoadRtf(view.document(), rtf);
        benchmark::DoNotOptimize(view.document()->characterCount());
    }
    // Seconds per run.
    state.counters["per_run"] = benchmark::Counter(
        runs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_LoadRtf)
    ->ArgName("runs")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
