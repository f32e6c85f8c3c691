// One key press in each field of the converter window, from the key event
// until every field holds its new text, beside the same key press into a plain
// line edit that runs no conversion. Field lengths 10 to 1000000 characters.

#include "entry_field.h"
#include "form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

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

// Alternates a digit and Backspace so the text stays at its length.
void PressKeys(benchmark::State &state, QLineEdit *target, QChar digit)
{
    const Qt::Key digitKey = digit == u'F' ? Qt::Key_F : Qt::Key(Qt::Key_0 + digit.digitValue());
    QKeyEvent type(QEvent::KeyPress, digitKey, Qt::NoModifier, QString(digit));
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    bool typing = true;
    for (auto _ : state) {
        QApplication::sendEvent(target, typing ? &type : &erase);
        typing = !typing;
        benchmark::DoNotOptimize(target->text().size());
    }
    state.SetItemsProcessed(state.iterations());
}

void Prepare(QLineEdit *target, QChar filler, int length)
{
    target->setText(QString(length, filler));
    target->setFocus();
    target->end(false);
}

void BM_FieldKeyPress(benchmark::State &state)
{
    const FieldCase &field = kFields[state.range(0)];
    const int length = static_cast<int>(state.range(1));
    radixel::Form1 form;
    form.show();
    auto *target = form.findChild<QLineEdit *>(QLatin1String(field.name));
    Prepare(target, field.filler, length);
    PressKeys(state, target, field.filler);
    state.SetLabel(field.name);
}

void BM_PlainLineEditKeyPress(benchmark::State &state)
{
    const FieldCase &field = kFields[state.range(0)];
    const int length = static_cast<int>(state.range(1));
    QLineEdit plain;
    plain.setMaxLength(std::numeric_limits<int>::max());
    plain.setFont(radixel::Form1().findChild<QLineEdit *>(QLatin1String(field.name))->font());
    plain.show();
    Prepare(&plain, field.filler, length);
    PressKeys(state, &plain, field.filler);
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

BENCHMARK(BM_FieldKeyPress)->Apply(Lengths);
BENCHMARK(BM_PlainLineEditKeyPress)->Apply(Lengths);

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
