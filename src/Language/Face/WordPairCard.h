#pragma once

#include "Language/Face/ReportCard.h"
#include "Language/WordPairOverData.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>

class Bitmap;

// The report card of the antonym and synonym drills. It lists the items
// that went wrong at their first verdict and were finished at least once,
// then those right at once, each row with the given word, the pupil's
// handwriting as it was first judged and the verdict. Nothing on it can be
// turned, so the record, with the pupil's passed answers, goes up as soon as
// it shows; a run in which nothing was finished lists nothing and only asks
// to be closed.
//
// Input: the drill's WordPairOverData; its lists may be shorter than
// examnum, a missing entry reading as empty or 0.
class WordPairCard : public ReportCard
{
    Q_OBJECT
public:
    static constexpr double PictureSize = 60;
    static constexpr double BoxStep = 63;

    struct Kind
    {
        QString screenSymbol;
        QString itemSymbol;
        QString boxSymbol;
    };

    explicit WordPairCard(Kind kind, DisplayObject *parent = nullptr);

    void FunShow(const WordPairOverData &data);

    // "" for no answer, else the given word, "|" and the answer.
    static QString FunUserAnswer(const QString &words, const QString &answer);

    // Per listed item, in list order.
    QStringList arr_Exam_Words;
    QStringList arr_Exam_Answer;
    QStringList arr_Exam_OtherAnswer;
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_WritePass;
    QStringList arr_Exam_User_Answer;
    QList<QList<QImage>> arr_Exam_User_AnswerPicture;
    QList<int> arr_Exam_User_Result;
    QList<int> arr_Exam_User_DoNum;
    QList<int> arr_Exam_User_WrongNum;
    QList<int> arr_Exam_User_Pass;

    // The record of the listed items, then "FunUpData".
    void FunUpData();

protected:
    void FunAssStart(const AnswerOverData &data) override;
    void FunShowItem(DisplayObject *item, int index) override;
    void FunRemoveAnswerSituation() override;
    bool FunSendAtShow() const override;
    void FunSendRecord() override;

private:
    const Kind m_kind;
    WordPairOverData m_data;
    QList<QPointer<DisplayObject>> m_boxes;
    QList<QPointer<Bitmap>> m_pictures;
};
