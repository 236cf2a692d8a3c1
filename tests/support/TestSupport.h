#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class Ass_Move;
class DisplayObject;
class RecordedRequest;
class Stage;
class StandInService;
class TestAppState;
class TestBackKey;
class TestClock;
class TextField;

// Shared helpers of the test programs.
namespace TestSupport {

// Settings from the committed settings file, so tests and stand-in agree.
void useCommittedSettings();
// Test doubles for the device: back key and application state.
TestBackKey *installBackKey();
TestAppState *installAppState();
// Makes a screen's warning about a part its symbol lacks fail the running
// test; call from init(), as the setting lasts one test function.
void failOnMissingParts();
// Runs n stage frames now.
void frames(Stage *stage, int n = 1);
// Types `text` into the field as the on-screen keyboard does: one committed
// character after another, a surrogate pair as one.
void typeText(TextField *field, const QString &text);
// One stroke with the pointer through `points`, each segment in `steps`
// moves, placed on the stage by `at`.
void drawStroke(Stage *stage, const QList<QPointF> &points, int steps, const std::function<QPointF(const QPointF &)> &at);
// Deletes what destroyLater() queued.
void flushDeletes();

// Waits until the list has stopped gliding and returning, then steps the clock
// past its rest time, so its rows take touches again. False if it never rests.
bool restList(Ass_Move *move, TestClock *clock, int timeoutMs);
// Path under tests/data.
QString dataPath(const QString &relative);

// A stand-in service listening on loopback, with the current settings'
// API, sign-in, content and speech hosts pointed at it, the given request time-out, and the
// API address the shell would derive from them; demo data loaded on request.
// Null when it cannot listen or load.
std::unique_ptr<StandInService> startService(int timeoutMs, bool demo = false);
// Waits until no exchange of the client is out, deleting what ended, then
// closes the connections kept for reuse; with the service gone every exchange
// still out fails at once. False after waitMs.
[[nodiscard]] bool endExchanges(int waitMs);
// The value of one field of a recorded request; "<missing>" when absent.
QString field(const RecordedRequest &request, const QString &name);

// The handwriting recogniser's reply text naming these candidates, best first.
QByteArray recognizerReply(const QString &candidates);
// The first object of that name in the shown part of the subtree.
DisplayObject *findShown(DisplayObject *root, const QString &name);
} // namespace TestSupport
