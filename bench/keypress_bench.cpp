// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// One key press in each field of the converter window, from the key event until
// the changed fields are painted, beside its floor: four plain line edits in the
// converter's places, fonts and colours, where a key press in one first writes
// the same texts into the others in the same order, as the converter does. A
// lone line edit of the typed field's shape that writes nothing is a second
// baseline. Field lengths 10 to 10000000 characters.

#include "conversion.h"
#include "form1.h"
#include "form1_fields.h"
#include "placement.h"
#include "text_bridge.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using radixel::Field;
using Clock = std::chrono::steady_clock;

constexpr QChar kFillers[] = {u'1', u'7', u'F', u'1'};

// Counts a window's update requests and the paint events of it and its children.
class PaintWatch : public QObject
{
public:
    int updateRequests = 0;
    int paints = 0;

    void watch(QWidget *window)
    {
        window->installEventFilter(this);
        for (QWidget *child : window->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++updateRequests;
        else if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What an event loop does after a key: delivers the posted events until no
// update request is left, so every changed widget is painted into the backing
// store and flushed.
void DeliverPendingPaint(const PaintWatch &watch)
{
    int before = 0;
    do {
        before = watch.updateRequests;
        QCoreApplication::sendPostedEvents();
    } while (watch.updateRequests != before);
}

using Writes = std::vector<std::pair<int, QString>>;

Writes WritesOf(Field field, const QString &text)
{
    double workingValue = 0;
    Writes out;
    for (const radixel::FieldWrite &write : radixel::FieldSequence(field, radixel::Utf16View(text), workingValue))
        out.emplace_back(static_cast<int>(write.field), radixel::ToQString(write.text.view()));
    return out;
}

// The floor: four plain line edits in the converter's places. A key press in
// one first applies the writes it was given, then takes effect.
class Floor : public QWidget
{
public:
    Floor()
    {
        const radixel::Dpi dpi = radixel::LogicalDpi(this);
        for (int i = 0; i < 4; ++i) {
            auto *field = new QLineEdit(this);
            radixel::ShapeForm1Field(field, radixel::kForm1Fields[i], dpi);
            field->setMaxLength(std::numeric_limits<int>::max());
            field->installEventFilter(this);
            m_fields[i] = field;
        }
    }

    QLineEdit *field(int i) const { return m_fields[i]; }
    void setNextWrites(const Writes *writes) { m_next = writes; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_next) {
            for (const auto &[field, text] : *m_next)
                m_fields[field]->setText(text);
        }
        return false;
    }

private:
    std::array<QLineEdit *, 4> m_fields{};
    const Writes *m_next = nullptr;
};

// One window that takes the key: the converter, its floor or the lone line edit.
struct Side {
    QWidget *window = nullptr;
    QLineEdit *typed = nullptr;
    PaintWatch watch;
    Clock::duration time{};
    Clock::duration keyTime{}; // of time, until the key event returns
    int paints = 0;
};

// Presses the key and waits for its paint.
Clock::duration Press(Side &side, QKeyEvent *key)
{
    const int paintsBefore = side.watch.paints;
    const auto start = Clock::now();
    QApplication::sendEvent(side.typed, key);
    const auto handled = Clock::now();
    DeliverPendingPaint(side.watch);
    const auto end = Clock::now();
    side.keyTime += handled - start;
    side.paints += side.watch.paints - paintsBefore;
    return end - start;
}

void Prepare(Side &side, const QString &text)
{
    side.typed->setText(text);
    side.typed->setFocus();
    side.typed->end(false);
    side.watch.watch(side.window);
    side.window->show();
    while (!side.window->windowHandle()->isExposed())
        QCoreApplication::processEvents();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool SameTexts(QLineEdit *const *a, QLineEdit *const *b)
{
    for (int i = 0; i < 4; ++i) {
        if (a[i]->text() != b[i]->text())
            return false;
    }
    return true;
}

// The four texts, long ones by their length only.
std::string Texts(QLineEdit *const *fields)
{
    std::string out;
    for (int i = 0; i < 4; ++i) {
        const QString text = fields[i]->text();
        out += " Text" + std::to_string(i + 1) + "=";
        out += text.size() > 40 ? std::to_string(text.size()) + " characters" : '"' + text.toStdString() + '"';
    }
    return out;
}

// Each iteration presses the same key in the converter, in the floor and in the
// lone line edit, in a rotating order, and times the three apart, so drift on
// the machine hits all alike. A digit and Backspace alternate, so the typed
// texts keep their length.
void BM_KeyPress(benchmark::State &state)
{
    const int fieldIndex = static_cast<int>(state.range(0));
    const Field field = static_cast<Field>(fieldIndex);
    const int length = static_cast<int>(state.range(1));
    const QChar filler = kFillers[fieldIndex];
    const QString shortText(length, filler);
    const QString longText(length + 1, filler);

    radixel::Form1 form;
    auto *client = form.centralWidget();
    QLineEdit *converter[4];
    for (int i = 0; i < 4; ++i)
        converter[i] = form.findChild<QLineEdit *>(QLatin1String(radixel::kForm1Fields[i].name));
    Floor floor;
    QLineEdit lone;
    radixel::ShapeForm1Field(&lone, radixel::kForm1Fields[fieldIndex], radixel::LogicalDpi(&lone));
    lone.setMaxLength(std::numeric_limits<int>::max());

    std::array<Side, 3> sides;
    sides[0].window = &form;
    sides[0].typed = converter[fieldIndex];
    sides[1].window = &floor;
    sides[1].typed = floor.field(fieldIndex);
    sides[2].window = &lone;
    sides[2].typed = &lone;
    for (Side &side : sides) {
        Prepare(side, shortText);
        // The converter's client area has its size once the window is shown.
        if (&side == &sides[0])
            floor.resize(client->size());
    }
    // None of the three holds the keyboard, so that none differs in focus: a
    // fourth window is the active one. A focused field would add its cursor.
    QWidget keyboard;
    keyboard.resize(16, 16);
    keyboard.show();
    keyboard.activateWindow();
    for (int i = 0; i < 1000 && QApplication::activeWindow() != &keyboard; ++i)
        QCoreApplication::processEvents();
    for (const Side &side : sides) {
        if (side.typed->hasFocus() || side.window->isActiveWindow()) {
            state.SkipWithError("a measured window holds the keyboard");
            return;
        }
        DeliverPendingPaint(side.watch);
    }

    // The writes of a key press on each of the two texts the typed field holds.
    const Writes beforeDigit = WritesOf(field, shortText);
    const Writes beforeBackspace = WritesOf(field, longText);

    const Qt::Key digitKey = filler == u'F' ? Qt::Key_F : Qt::Key(Qt::Key_0 + filler.digitValue());
    QKeyEvent type(QEvent::KeyPress, digitKey, Qt::NoModifier, QString(filler));
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));

    // The floor must show what the converter shows after each key before either time means anything.
    QLineEdit *floorFields[4];
    for (int i = 0; i < 4; ++i)
        floorFields[i] = floor.field(i);
    for (int press = 0; press < 2; ++press) {
        QKeyEvent *key = press == 0 ? &type : &erase;
        floor.setNextWrites(press == 0 ? &beforeDigit : &beforeBackspace);
        for (int s = 0; s < 2; ++s)
            Press(sides[s], key);
        if (!SameTexts(converter, floorFields)) {
            std::fprintf(stderr, "converter:%s\nfloor:    %s\n", Texts(converter).c_str(), Texts(floorFields).c_str());
            state.SkipWithError("the floor's texts differ from the converter's");
            return;
        }
    }
    for (Side &side : sides) {
        side.paints = 0;
        side.time = {};
        side.keyTime = {};
    }

    // Each iteration's converter and lone times over the floor's, the three taken back to back.
    std::vector<double> ratios;
    std::vector<double> loneRatios;
    ratios.reserve(static_cast<std::size_t>(state.max_iterations));
    loneRatios.reserve(static_cast<std::size_t>(state.max_iterations));
    bool typing = true;
    int first = 0;
    for (auto _ : state) {
        QKeyEvent *key = typing ? &type : &erase;
        floor.setNextWrites(typing ? &beforeDigit : &beforeBackspace);
        typing = !typing;
        std::array<double, 3> times{};
        for (int k = 0; k < 3; ++k) {
            const int s = (first + k) % 3;
            const Clock::duration time = Press(sides[s], key);
            sides[s].time += time;
            times[s] = std::chrono::duration<double>(time).count();
        }
        first = (first + 1) % 3;
        ratios.push_back(times[0] / times[1]);
        loneRatios.push_back(times[2] / times[1]);
        state.SetIterationTime(times[0]);
    }

    const auto perPress = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["converter_key_us"] = perPress(sides[0].keyTime);
    state.counters["floor_key_us"] = perPress(sides[1].keyTime);
    state.counters["converter_us"] = perPress(sides[0].time);
    state.counters["floor_us"] = perPress(sides[1].time);
    state.counters["lone_us"] = perPress(sides[2].time);
    state.counters["ratio"] = Median(ratios);
    state.counters["lone_ratio"] = Median(loneRatios);
    state.counters["paints"] = static_cast<double>(sides[0].paints) / static_cast<double>(state.iterations());
    state.counters["floor_paints"] = static_cast<double>(sides[1].paints) / static_cast<double>(state.iterations());
    // 1 where an accessibility bridge (a screen reader's) takes every write's events; 0 offscreen.
    state.counters["accessible"] = QAccessible::isActive() ? 1 : 0;
    state.SetLabel(radixel::kForm1Fields[fieldIndex].name);
}

// Key presses per repetition, by field length: a press takes from half a
// millisecond at 10 characters to about a second at 1000000 and ten at
// 10000000, three per iteration. The longest texts take fewer repetitions of
// more presses, as filling their fields costs as much as several presses.
// Multiples of three, so that each window goes first in as many iterations as
// the others.
struct LengthCase {
    int length;
    int iterations;
    int repetitions; // 0: the command line's
};

constexpr LengthCase kLengths[] = {{10, 300, 0}, {32767, 21, 0}, {100000, 9, 0}, {1000000, 6, 3}, {10000000, 3, 1}};

constexpr const char *kFieldNames[] = {"decimal", "octal", "hex", "binary"};

void RegisterKeyPresses()
{
    for (int field = 0; field < 4; ++field) {
        for (const LengthCase &length : kLengths) {
            auto *b = benchmark::RegisterBenchmark((std::string("keypress/") + kFieldNames[field]).c_str(), BM_KeyPress)
                          ->Args({field, length.length})
                          ->ArgNames({"field", "length"})
                          ->Iterations(length.iterations)
                          ->UseManualTime()
                          ->Unit(benchmark::kMicrosecond);
            if (length.repetitions != 0)
                b->Repetitions(length.repetitions);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Repetitions of all cases in a random order unless the command line says otherwise.
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::vector<char *> args{argv[0], interleaved.data(), repetitions.data(), aggregates.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    RegisterKeyPresses();
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
