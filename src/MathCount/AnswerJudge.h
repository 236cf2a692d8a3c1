#pragma once

#include "Public/Ass/Ass_Discern.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Judges what the pupil wrote on a digit pad for one arithmetic problem by
// the handwriting recogniser, one request per written character, and sets
// the problem's mark when the replies are in. It never holds the pupil up:
// the requests go out and the answering screen goes on at once.
//
// The judge by digits takes the pad's own grouping into written digits; when
// it does not find every digit right, the judge by strokes decides. That one
// ignores the grouping and hands the strokes out to the answer's characters
// by their number (two for a 4 or a 5, one for any other), ordered by their
// left edges; it alone judges an answer handed in by the next button.
//
// The judge belongs to an answering screen, its owner, and works on the
// owner's state through Owner. A judgement that settles once the owner's run
// is over changes nothing: no mark, no second end of the run. FunRemove()
// drops every judgement still out; the owner calls it when it closes, and
// before a new run, so that an old run's replies cannot mark the new one.
class AnswerJudge : public QObject
{
    Q_OBJECT
public:
    // Pause before a judgement by strokes whose recognition failed starts
    // again, so that an unreachable recogniser is not flooded.
    static constexpr int RetryMs = 1000;

    // What the judge uses of its owner.
    class Owner
    {
    public:
        virtual ~Owner() = default;
        // The right answer of a problem (arr_Exam_Answer).
        virtual QString judgeAnswer(int exam) const = 0;
        // int_Exam_Num: the problem at int_Exam_Num - 1 is the run's last.
        virtual int judgeExamNum() const = 0;
        // int_Now_Exam: the problem on show.
        virtual int judgeNowExam() const = 0;
        virtual void judgeSetNowExam(int exam) = 0;
        // int_HasOver is 1.
        virtual bool judgeHasOver() const = 0;
        // Writes the mark (1 right, 2 wrong) of one problem (arr_Exam_Result).
        virtual void judgeSetResult(int exam, int mark) = 0;
        virtual void FunShowExam() = 0;
        virtual void FunAnswerOver() = 0;
    };

    // The owner outlives the judge: it is the judge's parent, or holds it.
    explicit AnswerJudge(Owner *owner, QObject *parent = nullptr);
    ~AnswerJudge() override;

    // Judge by digits of the problem on show: sends its requests, then moves
    // the owner on to the next problem and shows it when there is one.
    void FunJugeAnswerResult(int writeNumberNum, const QList<StrokeList> &writeNumberGestures,
                             const QList<double> &writeNumberMinX);
    // Judge by strokes of the given problem: sends its requests and returns.
    void FunJugeWritingAnswerResult(int exam, int writeNumberNum, const QList<StrokeList> &writeNumberGestures);
    // Drops the judgements still out: their requests end, their replies and
    // pauses come to nothing.
    void FunRemove();

    // Judgements not yet settled, pauses before a new attempt included.
    int judgementsOut() const;

    // Whether a candidate reads as the character; a "2" also reads as the
    // shapes a recogniser of Chinese takes it for.
    static bool FunIsRightReading(const QStringList &candidates, const QString &character);
    // Strokes the answer needs: 2 for each "4" and "5", 1 for any other.
    static int FunStrokesNeeded(const QString &answer);

private:
    class Judgement;
    friend class Judgement;

    Owner *m_owner;
    QList<Judgement *> m_out; // not yet settled, in the order begun
};
