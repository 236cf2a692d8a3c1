/*
 * Turns blocks of captured samples into an activity level and paired start and end signals, for
 * the real device or a test double. A block goes from the backend's callback into deliver(), which
 * measures it, restarts the silence timer if it is loud, and passes it on. The timer and stop()
 * both end a sound through endSound(). The flag m_inSound, shared by both ways of reporting sound,
 * keeps starts and ends in pairs.
 */
#include "Platform/Microphone.h"

#include "Platform/DevicePlugin.h"
#include "Platform/MultimediaBackend.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

Microphone::Factory &factory()
{
    static Microphone::Factory made;
    return made;
}

MultimediaBackend *backend()
{
    return DevicePlugin::get<MultimediaBackend>(QStringLiteral("quelva_multimedia"));
}

} // namespace

Microphone *Microphone::take(QObject *parent)
{
    if (const Factory &make = factory())
        return make(parent);
    return new QtMicrophone(parent);
}

void Microphone::setFactory(Factory make)
{
    factory() = std::move(make);
}

Microphone::Microphone(QObject *parent) : QObject(parent), m_quiet(new ClockTimer(0, true, this))
{
    connect(m_quiet, &ClockTimer::timeout, this, &Microphone::endSound);
}

bool Microphone::start()
{
    // A second start keeps the running capture, so a gain or rate set meanwhile waits for a stop.
    if (m_listening)
        return true;
    if (state() != State::Ready || !open())
        return false;
    m_listening = true;
    m_inSound = false;
    m_level = 0;
    return true;
}

void Microphone::stop()
{
    if (!m_listening)
        return;
    // Cleared before the device closes, so that a block arriving during close() is dropped by
    // deliver().
    m_listening = false;
    close();
    m_level = 0;
    endSound();
}

void Microphone::setSilenceLevel(int level, int timeoutMs)
{
    m_silenceLevel = qBound(0, level, 100);
    m_silenceTimeoutMs = timeoutMs;
}

int Microphone::levelOf(const QList<float> &samples)
{
    float peak = 0;
    for (const float sample : samples) {
        // NaN counts as silence rather than poisoning the level.
        const float magnitude = std::fabs(sample);
        if (magnitude > peak)
            peak = magnitude;
    }
    // A peak of 0.256 gives 26, and one of 1.7 is capped to give 100.
    return int(std::lround(std::min(peak, 1.0f) * 100));
}

void Microphone::deliver(const QList<float> &block)
{
    if (!m_listening)
        return;
    m_level = levelOf(block);
    // Strictly above: at the default level of 10, a peak of 0.104 rounds to 10 and is silence,
    // while 0.11 is sound.
    if (m_level > m_silenceLevel) {
        // The quiet that ends a sound is counted from its last loud block,
        // so a device that stops delivering still ends it.
        if (m_silenceTimeoutMs >= 0) {
            m_quiet->setInterval(m_silenceTimeoutMs);
            m_quiet->start();
        } else {
            m_quiet->stop();
        }
        beginSound();
    }
    emit samples(block);
}

void Microphone::beginSound()
{
    // The flag changes before the signal goes out, so a handler that calls back in cannot cause a
    // second start.
    if (!std::exchange(m_inSound, true))
        emit soundStart();
}

void Microphone::endSound()
{
    m_quiet->stop();
    if (std::exchange(m_inSound, false))
        emit soundEnd();
}

QtMicrophone::QtMicrophone(QObject *parent) : Microphone(parent)
{
    if (MultimediaBackend *b = backend())
        m_input = b->createAudioInput(this);
}

Microphone::State QtMicrophone::state() const
{
    if (!m_input)
        return State::None;
    return m_refused ? State::Muted : State::Ready;
}

bool QtMicrophone::open()
{
    MultimediaBackend *b = backend();
    if (!b || !m_input)
        return false;
    const QPointer<QtMicrophone> self = this;
    // The backend holds this callback, so it checks a guarded pointer in case the microphone is
    // gone. A gain of 50 is passed as 0.5.
    const bool opened = b->startAudioInput(m_input, rate(), gain() / 100.0f, [self](const QList<float> &block) {
        if (self)
            self->deliver(block);
    });
    // A device that will not open is one the system keeps from us.
    m_refused = !opened;
    return opened;
}

void QtMicrophone::close()
{
    if (MultimediaBackend *b = backend(); b && m_input)
        b->stopAudioInput(m_input);
}

namespace {
QList<QPointer<TestMicrophone>> &testMicrophones()
{
    static QList<QPointer<TestMicrophone>> made;
    return made;
}
} // namespace

void TestMicrophone::play(int afterMs, const QList<float> &block)
{
    ClockTimer::singleShot(afterMs, this, [this, block] { deliver(block); });
}

void TestMicrophone::activity(int startMs, int endMs, int level)
{
    // Shared by both timed calls: an activity whose start was too quiet, or came while not
    // listening, must not end a sound that something else began.
    auto began = std::make_shared<bool>(false);
    ClockTimer::singleShot(startMs, this, [this, level, began] {
        if (isListening() && level > silenceLevel()) {
            *began = true;
            beginSound();
        }
    });
    ClockTimer::singleShot(endMs, this, [this, began] {
        if (*began && isListening())
            endSound();
    });
}

bool TestMicrophone::open()
{
    ++m_starts;
    return true;
}

void TestMicrophone::install(State state)
{
    // Forgets the earlier doubles without deleting them; they belong to their parents.
    testMicrophones().clear();
    setFactory([state](QObject *parent) {
        auto *microphone = new TestMicrophone(parent, state);
        testMicrophones().append(microphone);
        return microphone;
    });
}

QList<QPointer<TestMicrophone>> TestMicrophone::made()
{
    return testMicrophones();
}

TestMicrophone *TestMicrophone::last()
{
    return testMicrophones().isEmpty() ? nullptr : testMicrophones().constLast().data();
}
