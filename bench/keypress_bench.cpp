// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// One key press in each field of the converter window, from the key event
// until every field holds its new text, beside the same key press into a plain
// line edit that runs no conversion. Field lengths 10 to 1000000 characters.

#include "entry_field.h"
#include "form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <memory>

namespace {

struct FieldCase {
    const char *name;
    QChar filler;
};

constexpr FieldCase kFields[] = {
    {"Text1", u'1'}, {"Text2", u'7'}, {"Text3", u'F'}, {"Text4", u'1'},
};

void Prepare(QLineEdit *target, QChar filler, int length)
{
    target->setText(QString(length, filler));
    target->setFocus();
    target->end(false);
}

// Each iteration presses the same key in the converter's field and in a plain
// line edit, timing the two apart, so drift on the machine hits both alike.
// A digit and Backspace alternate, so the texts keep their length.
void BM_KeyPress(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const FieldCase &field = kFields[state.range(0)];
    const int length = static_cast<int>(state.range(1));

    radixel::Form1 form;
    form.show();
    auto *target = form.findChild<QLineEdit *>(QLatin1String(field.name));
    QLineEdit plain;
    plain.setMaxLength(std::numeric_limits<int>::max());
    plain.setFont(target->font());
    plain.show();
    Prepare(target, field.filler, length);
    Prepare(&plain, field.filler, length);

    const Qt::Key digitKey = field.filler == u'F' ? Qt::Key_F : Qt::Key(Qt::Key_0 + field.filler.digitValue());
    QKeyEvent type(QEvent::KeyPress, digitKey, Qt::NoModifier, QString(field.filler));
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    Clock::duration inField{};
    Clock::duration inPlain{};
    bool typing = true;
    for (auto _ : state) {
        QKeyEvent *key = typing ? &type : &erase;
        typing = !typing;
        const auto start = Clock::now();
        QApplication::sendEvent(target, key);
        const auto middle = Clock::now();
        QApplication::sendEvent(&plain, key);
        const auto end = Clock::now();
        inField += middle - start;
        inPlain += end - middle;
        benchmark::DoNotOptimize(target->text().size() + plain.text().size());
    }
    const double fieldUs = std::chrono::duration<double, std::micro>(inField).count() / state.iterations();
    const double plainUs = std::chrono::duration<double, std::micro>(inPlain).count() / state.iterations();
    state.counters["field_us"] = fieldUs;
    state.counters["plain_us"] = plainUs;
    state.counters["ratio"] = fieldUs / plainUs;
    state.SetLabel(field.name);
}

void Lengths(benchmark::internal::Benchmark *b)
{
    for (int field = 0; field < 4; ++field)
        for (int length : {10, 32767, 100000, 1000000})
            b->Args({field, length});
    b->ArgNames({"field", "length"});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_KeyPress)->Apply(Lengths);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
