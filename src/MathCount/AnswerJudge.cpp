#include "MathCount/AnswerJudge.h"

#include "Platform/Clock.h"

#include <QPointer>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// What a recogniser of Chinese makes of a handwritten 2.
const QStringList &twoReadings()
{
    static const QStringList readings{QStringLiteral("乙"), QStringLiteral("工"), QStringLiteral("L"),
                                      QStringLiteral("Z"), QStringLiteral("之")};
    return readings;
}

bool takesTwoStrokes(QChar character)
{
    return character == QLatin1Char('4') || character == QLatin1Char('5');
}

// The smallest x among a stroke's points (x, y, x, y ...).
double leftEdge(const QList<int> &stroke)
{
    double left = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < stroke.size(); i += 2)
        left = std::min(left, double(stroke.at(i)));
    return left;
}

// Indices 0 .. n - 1 ordered by their edges, smallest first; equal edges
// keep the order of writing.
QList<int> leftToRight(const QList<double> &edges)
{
    QList<int> order(edges.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&edges](int a, int b) { return edges.at(a) < edges.at(b); });
    return order;
}

} // namespace

// One judgement of one problem by one path, from its call until its mark is
// set or it is handed over or dropped. Its requests are not its children: a
// hook of the owner may delete the judge while a reply is being handled.
class AnswerJudge::Judgement : public QObject
{
public:
    enum class Path { Digits, Strokes };

    Judgement(AnswerJudge *judge, Path path, int exam, QList<StrokeList> digits, QList<double> minX)
        : QObject(judge)
        , m_judge(judge)
        , m_path(path)
        , m_exam(exam)
        , m_digits(std::move(digits))
        , m_minX(std::move(minX))
    {
        judge->m_out.append(this);
    }

    ~Judgement() override
    {
        for (const QPointer<Ass_Discern> &request : std::as_const(m_requests)) {
            if (request)
                request->deleteLater();
        }
    }

    void start()
    {
        m_sent = 0;
        m_received = 0;
        m_allRight = true;
        m_failed = false;
        m_requests.clear();
        if (m_path == Path::Digits)
            sendDigits();
        else
            sendStrokes();
    }

    void drop()
    {
        if (m_over)
            return;
        m_over = true;
        if (m_retry)
            m_retry->stop();
        m_judge->m_out.removeOne(this);
        deleteLater();
    }

private:
    QString answer() const { return m_judge->m_owner->judgeAnswer(m_exam); }
    bool isLast() const { return m_exam == m_judge->m_owner->judgeExamNum() - 1; }

    void sendDigits()
    {
        const QString right = answer();
        const QList<int> order = leftToRight(m_minX);
        const qsizetype compared = std::min(order.size(), right.size());
        for (qsizetype i = 0; i < compared; ++i)
            send(m_digits.at(order.at(i)), right.mid(i, 1));
        // A digit past the answer's end, or a character that meets no digit
        // (an answer handed over after a step back), is wrong unread.
        if (order.size() != right.size() || right.isEmpty())
            m_allRight = false;
        if (m_sent == 0)
            concludeLater();
    }

    void sendStrokes()
    {
        const QString right = answer();
        StrokeList strokes;
        for (const StrokeList &digit : std::as_const(m_digits))
            strokes.append(digit);
        // Without characters nothing can be read right.
        if (strokes.size() != FunStrokesNeeded(right) || right.isEmpty()) {
            m_allRight = false;
            concludeLater();
            return;
        }
        QList<double> edges;
        edges.reserve(strokes.size());
        for (const QList<int> &stroke : std::as_const(strokes))
            edges.append(leftEdge(stroke));
        const QList<int> order = leftToRight(edges);
        qsizetype next = 0;
        for (const QChar character : right) {
            StrokeList written{strokes.at(order.at(next++))};
            if (takesTwoStrokes(character))
                written.append(strokes.at(order.at(next++)));
            send(written, QString(character));
        }
    }

    void send(const StrokeList &strokes, const QString &expected)
    {
        ++m_sent;
        auto *request = new Ass_Discern;
        m_requests.append(request);
        const QPointer<Judgement> self(this);
        request->sendCharsToServer(strokes,
                                   [self](const QStringList &candidates, const QString &tag) {
                                       if (self && !self->m_over)
                                           self->onReply(candidates, tag);
                                   },
                                   expected);
    }

    void onReply(const QStringList &candidates, const QString &expected)
    {
        if (candidates.isEmpty())
            m_failed = true;
        if (!FunIsRightReading(candidates, expected))
            m_allRight = false;
        if (++m_received < m_sent)
            return;
        conclude();
    }

    // Every reply is in.
    void conclude()
    {
        if (m_path == Path::Digits && !m_allRight) {
            handOver();
            return;
        }
        if (m_path == Path::Strokes && m_failed && !m_judge->m_owner->judgeHasOver() && !isLast()) {
            retryLater();
            return;
        }
        finish();
    }

    // The judge by strokes decides for the same written digits.
    void handOver()
    {
        AnswerJudge *judge = m_judge;
        const int exam = m_exam;
        const QList<StrokeList> digits = m_digits;
        drop();
        judge->FunJugeWritingAnswerResult(exam, int(digits.size()), digits);
    }

    void retryLater()
    {
        if (!m_retry) {
            m_retry = new ClockTimer(RetryMs, true, this);
            connect(m_retry, &ClockTimer::timeout, this, [this] {
                // The run ended during the pause: nothing is left to mark.
                if (m_judge->m_owner->judgeHasOver())
                    drop();
                else
                    start();
            });
        }
        m_retry->start();
    }

    // Without a request to wait for: concluded from the event loop, so that
    // a call of the owner's never comes back into the owner before it
    // returns.
    void concludeLater()
    {
        QMetaObject::invokeMethod(this, [this] {
            if (!m_over)
                conclude();
        }, Qt::QueuedConnection);
    }

    // The owner is told last: one of its hooks may close it, and the judge
    // with it.
    void finish()
    {
        Owner *owner = m_judge->m_owner;
        const int exam = m_exam;
        const int mark = m_allRight ? 1 : 2;
        const bool last = isLast();
        drop();
        if (owner->judgeHasOver())
            return;
        owner->judgeSetResult(exam, mark);
        if (last)
            owner->FunAnswerOver();
    }

    AnswerJudge *m_judge;
    Path m_path;
    int m_exam;
    QList<StrokeList> m_digits;
    QList<double> m_minX; // digits path only
    QList<QPointer<Ass_Discern>> m_requests;
    ClockTimer *m_retry = nullptr;
    int m_sent = 0;
    int m_received = 0;
    bool m_allRight = true;
    bool m_failed = false;
    bool m_over = false; // settled, handed over or dropped
};

AnswerJudge::AnswerJudge(Owner *owner, QObject *parent)
    : QObject(parent)
    , m_owner(owner)
{
}

AnswerJudge::~AnswerJudge()
{
    FunRemove();
}

void AnswerJudge::FunJugeAnswerResult(int writeNumberNum, const QList<StrokeList> &writeNumberGestures,
                                      const QList<double> &writeNumberMinX)
{
    const int exam = m_owner->judgeNowExam();
    const int count = int(std::min<qsizetype>({qsizetype(std::max(writeNumberNum, 0)), writeNumberGestures.size(),
                                               writeNumberMinX.size()}));
    auto *judgement = new Judgement(this, Judgement::Path::Digits, exam, writeNumberGestures.mid(0, count),
                                    writeNumberMinX.mid(0, count));
    judgement->start();
    m_owner->judgeSetNowExam(exam + 1);
    if (exam + 1 < m_owner->judgeExamNum())
        m_owner->FunShowExam();
}

void AnswerJudge::FunJugeWritingAnswerResult(int exam, int writeNumberNum, const QList<StrokeList> &writeNumberGestures)
{
    const int count = int(std::min<qsizetype>(std::max(writeNumberNum, 0), writeNumberGestures.size()));
    auto *judgement = new Judgement(this, Judgement::Path::Strokes, exam, writeNumberGestures.mid(0, count), {});
    judgement->start();
}

void AnswerJudge::FunRemove()
{
    const QList<Judgement *> out = m_out;
    for (Judgement *judgement : out)
        judgement->drop();
}

int AnswerJudge::judgementsOut() const
{
    return int(m_out.size());
}

bool AnswerJudge::FunIsRightReading(const QStringList &candidates, const QString &character)
{
    if (candidates.contains(character))
        return true;
    if (character != QLatin1String("2"))
        return false;
    return std::any_of(candidates.begin(), candidates.end(),
                       [](const QString &candidate) { return twoReadings().contains(candidate); });
}

int AnswerJudge::FunStrokesNeeded(const QString &answer)
{
    int needed = 0;
    for (const QChar character : answer)
        needed += takesTwoStrokes(character) ? 2 : 1;
    return needed;
}
