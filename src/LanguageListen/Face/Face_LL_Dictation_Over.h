#pragma once

#include "LanguageListen/DictationOverData.h"
#include "LanguageListen/Face/ListenOverUpload.h"
#include "LanguageListen/ListenUpData.h"
#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;

// The register screen of a paper dictation ("听写登记"), laid over the run
// screen. Every word read out shows as a tile, counted right; a tap on a
// tile marks the word written wrong, another tap right again, and the score
// follows. The register button uploads the result, as a paper dictation's
// record, to the upload of the run's origin; once that has answered it
// dispatches "FunExit". A failed upload asks whether to send the same record
// again. The back key and the top bar's arrow dispatch "FunExit" without an
// upload. Given no word it dispatches "FunExit" as the last step of being
// shown.
class Face_LL_Dictation_Over : public SymbolScreen
{
    Q_OBJECT
public:
    // The tile grid: four columns of narrow tiles, a wide one over two.
    static constexpr double GridLeft = 25;
    static constexpr double GridTop = 25;
    static constexpr double ColumnStep = 150;
    static constexpr double RowStep = 80;
    static constexpr double LastColumn = 475;
    static constexpr double NarrowWidth = 140;
    static constexpr double WideWidth = 290;
    static constexpr int NarrowChars = 4; // characters a narrow tile holds
    static constexpr double ListFromBottom = 170;
    static constexpr int RightFrame = 1;
    static constexpr int WrongFrame = 2;
    static constexpr const char *UploadCaption = ListenOverUpload::UploadCaption;
    static constexpr const char *UploadFailedTips = ListenOverUpload::UploadFailedTips;

    explicit Face_LL_Dictation_Over(DisplayObject *parent = nullptr);
    ~Face_LL_Dictation_Over() override;

    void FunShow(const DictationOverData &data);
    void FunRemove();
    // The back key and the top bar's arrow: leaves without an upload.
    void FunExit();

    // The places of the tiles of the phrases, in order, and the height of
    // the list they make.
    static QList<QPointF> FunTilePlaces(const QStringList &phrases, double *contentHeight = nullptr);
    // Whole percent of the words right, cut toward zero; 100 without words.
    static int FunCorrectRate(int words, int wrong);

    // The upload record of the words as they are marked now.
    ListenUpData FunAssUpData() const;

    int int_Enter_Type = 1;
    int int_Do_Detail = 1;
    int int_Use_Time = 0;
    int int_Exam_Word_Num = 0;
    int int_Wrong_Num = 0;
    int int_Correct_Rate = 100;
    QList<int> arr_Exam_Word_Id;
    QList<int> arr_Exam_Word_Sys;
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Pinyin;
    QStringList arr_Exam_Words;
    QList<int> arr_Exam_Result; // 1 right, 0 written wrong
    QList<QPointer<DisplayObject>> arr_Exam_Item;
    QPointer<Ass_Move> move_Detail;
    double num_ShowMask_Height = 0;
    double num_ShowDetail_Height = 0;
    ListenOverUpload obj_Upload;

    // A tap on tile `index`: its mark turns.
    void ExamItemBtn(int index);

private:
    void FunAssStart(const DictationOverData &data);
    void FunShowFaceLayout();
    void FunShowText();
    void FunShowWords();
    void FunShowWordText(int index);
    void FunShowDetailMove();

    void FunUpData();
    void FunSendExit();

    bool m_shown = false;
    bool m_removed = false;
    bool m_exited = false;
};
