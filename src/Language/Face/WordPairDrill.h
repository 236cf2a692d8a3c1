#pragma once

#include "Language/Face/DrillView.h"
#include "Language/WordPairOverData.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class Bitmap;
class WordPairCard;

// The drill of the antonym and synonym exercises. Each item shows a given
// word and one box per character of it; the pupil writes the answer on the
// pad a character a box, each character going to the recogniser as soon as
// its box is confirmed. Once every box is written and read, the answer is
// judged against the item's accepted answers and then against the answers
// other pupils gave ("答案与多人相同", counted when the pupil goes on). A
// wrong answer may be overruled with "I'm right". Items come back in rounds
// until each is passed; then, or when the pupil leaves, the card opens and
// its record goes up with "FunUpData"; "FunExit" follows when it closes. A
// run without items only shows the no-item tip, whose answer is "FunExit".
//
// The two exercises differ only in their symbols, title and card, which the
// concrete drill gives as its Kind.
class WordPairDrill : public DrillView
{
    Q_OBJECT
public:
    static constexpr int CountdownStart = 20;
    static constexpr int PauseMs = 1000;
    // Only the recogniser's best five candidates of a box count.
    static constexpr int CandidateLimit = 5;
    // A written character is shown fitted into a square this size.
    static constexpr double PictureSize = 60;
    // Frames of the verdict mark.
    static constexpr int MarkRight = 1;
    static constexpr int MarkWrong = 2;
    static constexpr int MarkJudging = 3;
    static constexpr int MarkOther = 4;
    // Where the item row is centred within the item area.
    static constexpr double RowCentreY = 60;

    struct Kind
    {
        int doType = 0;
        QString screenSymbol;
        QString boxSymbol;
        std::function<WordPairCard *()> newCard;
    };

    // Text size and box side of a given word of n characters.
    struct RowSizes
    {
        int textSize = 50;
        double boxSide = 72;
    };

    explicit WordPairDrill(Kind kind, DisplayObject *parent = nullptr);
    ~WordPairDrill() override;

    void FunShow() override;
    void FunRemove() override;

    // --- the rules, plain so tests can drive them ----------------------------
    // The answers of an answer text: its "|"-separated entries, each cut
    // before its first "&"; nothing trimmed. Empty text, no answers.
    static QStringList FunAnswers(const QString &text);
    // Whether, for every box k, the answer's k-th character is among box
    // k's candidates; a shorter answer never matches, a longer one is
    // compared on its first characters only.
    static bool FunMatches(const QString &answer, const QList<QStringList> &candidates);
    // The first answer that matches; -1 when none does.
    static int FunFindMatch(const QStringList &answers, const QList<QStringList> &candidates);
    static RowSizes FunRowSizes(int count);
    // Makes a box of the answer-box symbol `side` square about its centre.
    static void FunSizeBox(DisplayObject *box, double side);
    // The screen layout against the screen height.
    static double FunDetailY(double height);
    static double FunBoxSide(double height);
    static double FunBoxY(double height);

    // --- the pupil's steps, public so tests can take them -------------------
    void FunWriteCharacter();   // OK
    void NoBtn();               // erase
    void WordBoxBtn(int box);
    void TipsBtn();
    void ImRightBtn();
    void NextExamBtn();
    void FunExit();             // back key and back arrow

    // The input of the report card, from the lists as they stand.
    WordPairOverData FunAnswerOverData() const;

    QPointer<DisplayObject> sprite_Screen;
    QPointer<WordPairCard> sprite_AnswerOver;

    // The items, copied at start.
    QStringList arr_Exam_Id;
    QStringList arr_Exam_Words;
    QStringList arr_Exam_Answer;
    QStringList arr_Exam_OtherAnswer;
    QStringList arr_Exam_Sys;
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_WritePass;
    // The run state per item.
    QList<int> arr_Exam_User_Pass;     // 0 open, 1 passed, 2 finished with help
    QList<int> arr_Exam_User_Result;   // first verdict: 0 none, 1 right, 2 wrong
    QList<int> arr_Exam_User_DoNum;
    QList<int> arr_Exam_User_WrongNum;
    QStringList arr_Exam_User_Answer;
    QList<QList<QImage>> arr_Exam_User_AnswerPicture;

    // The item on show.
    int int_Now_Exam = 0;
    QList<QPointer<DisplayObject>> arr_Show_WordBox_Movie;
    QList<QStringList> arr_Show_WriteWord;
    QList<QImage> arr_Show_WritePicture;
    QList<int> arr_Show_WritePicture_Juge;
    int int_Now_WriteNum = 0;
    bool boo_JugeWrite_Result = true;
    QString str_Show_Answer;

protected:
    void pauseOver() override;
    void leave() override;

private:
    int itemCount() const { return int(arr_Exam_Id.size()); }
    int boxCount() const { return int(arr_Show_WordBox_Movie.size()); }
    void FunCopyItems();
    void FunLayout();
    void FunWireControls();
    void FunUnwireControls();
    void FunShowExam(int index);
    void FunShowNextExam();
    void FunLayoutRow();
    void FunRemoveBoxes();
    void FunDrawBoxes();
    void FunClearBox(int box);
    void FunAfterBoxChange();
    void FunRecognised(int box, int generation, const QStringList &candidates);
    void FunJudge();
    void FunRightVerdict();
    void FunOtherVerdict();
    void FunWrongVerdict();
    void FunCountFinish();
    void FunSetFirstVerdict(int verdict, bool storePictures);
    void FunShowPanel(int panel, const QString &tips);
    void FunShowMark(int frame);
    void FunShowControls(bool writing);
    void FunShowRemaining();
    void FunStartCountdown();
    void FunShowAnswerOver();
    void FunShowNoItemTips();
    QString FunShownAnswers() const;

    const Kind m_kind;
    // Raised whenever a box is cleared and at every showing: a recogniser
    // answer for an older state of its box changes nothing.
    QList<int> m_boxGeneration;
    QList<int> m_boxAnswered;
    QList<QPointer<Bitmap>> m_pictures;
    int m_generation = 0;
    double m_boxSide = 72;
};
