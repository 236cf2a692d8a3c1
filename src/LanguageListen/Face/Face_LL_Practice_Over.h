#pragma once

#include "LanguageListen/Face/ListenOverUpload.h"
#include "LanguageListen/ListenUpData.h"
#include "LanguageListen/PracticeOverData.h"
#include "Public/Face/ResultPagesScreen.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;

// The practice's report card ("成绩单"), laid over the practice screen. Its
// OK button uploads the result to the upload of the run's origin; once that
// has answered it dispatches "FunExit". Given no item it dispatches
// "FunExit" as the last step of being shown, without an upload.
//
// A failed upload asks whether to send the same record again; leaving
// dispatches "FunExit" as a success does. The back key does nothing while
// the card shows: it is left through its OK button only.
class Face_LL_Practice_Over : public ResultPagesScreen
{
    Q_OBJECT
public:
    static constexpr double ShortRowHeight = 90; // a phrase of at most four characters
    static constexpr double LongRowHeight = 155;
    static constexpr double PictureSide = 60;
    static constexpr int BoxNum = 8;
    static constexpr const char *UploadCaption = ListenOverUpload::UploadCaption;
    static constexpr const char *UploadFailedTips = ListenOverUpload::UploadFailedTips;

    explicit Face_LL_Practice_Over(DisplayObject *parent = nullptr);
    ~Face_LL_Practice_Over() override;

    void FunShow(const PracticeOverData &data);
    void FunRemove();
    // The back-key handler while the card shows: the key does nothing here.
    void FunExit();

    // Whole percent of rows right, cut toward zero; 0 without rows.
    static int FunCorrectRate(int right, int rows);
    // A row's wrong count after a tap on its mark: a right row becomes wrong
    // with the practice's own count (at least 1), a wrong one right.
    static int FunTurnMark(int wrongNum, int practiceWrongNum);

    // The upload record of the rows as they are marked now: each row stands
    // for every run-set item with its identity in the run's mode.
    ListenUpData FunAssUpData() const;

    int int_Enter_Type = 1;
    int int_Do_Detail = 1;
    int int_Use_Time = 0;
    int int_Exam_Num = 0;
    int int_Right_Num = 0;
    int int_Wrong_Num = 0;
    int int_Correct_Rate = 0;
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QList<QStringList> arr_Exam_Pinyin;
    QList<int> arr_Exam_Sys;
    QList<QList<int>> arr_Exam_PassResult;
    QList<int> arr_Exam_DoNum;
    QList<int> arr_Exam_WrongNum; // the current mark: 0 right, above 0 wrong
    QList<QList<int>> arr_Exam_DoWordNum;
    QList<QList<QImage>> arr_Exam_DoWordPicture;
    QList<QPointer<DisplayObject>> arr_Exam_Item;
    PracticeOverData obj_Exam_Data; // as received, for marks turned back
    QPointer<Ass_Move> move_Detail;
    double num_ShowMask_Height = 0;
    double num_ShowDetail_Height = 0;
    ListenOverUpload obj_Upload;

private:
    void FunAssStart(const PracticeOverData &data);
    void FunShowFaceLayout();
    void FunShowTop();
    void FunShowText();
    void FunShowAnswerSituation();
    void FunShowItem(DisplayObject *item, int index);
    void FunShowMark(int index);
    void FunShowDetailMove();
    void FunRecount();
    void YesBtn() override;
    void ReturnMoreBtn() override;
    void ExamItemBtn(int index);

    void FunUpData();
    void FunSendExit();

    bool m_shown = false;
    bool m_removed = false;
    bool m_exited = false;
};
