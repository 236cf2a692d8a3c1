#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The bookkeeping of a recitation run: per item whether it passed, its first
// outcome, its counts, its pass flags and its character marks, and the
// current item with the marks of its judgement and the judging flag. Every
// step the pupil's touches and the replies lead to is one function here, so
// a test drives the whole table without a screen.
struct ShiCiReciteiRun
{
    // Character marks, also the frames of a character box.
    static constexpr int MarkNone = 0;
    static constexpr int MarkRight = 1;
    static constexpr int MarkWrong = 3;
    static constexpr int MarkShown = 4;
    // arr_Exam_User_Pass
    static constexpr int Open = 0;
    static constexpr int Passed = 1;
    static constexpr int Failed = 2; // in this round; shown again in the next
    // arr_Exam_User_Result
    static constexpr int ResultNone = 0;
    static constexpr int ResultRight = 1;
    static constexpr int ResultWrong = 2;

    // The recogniser's answer is JSON of a few lines; anything far larger is
    // not an answer and is not parsed.
    static constexpr qsizetype MaxReplyBytes = 64 * 1024;

    // The text the recogniser heard: the first element of the reply's
    // `result` list, without the four marks; none when the reply is no JSON
    // object, holds no such list or its first element is no text.
    static std::optional<QString> FunReadRecognized(const QByteArray &reply);
    // The frame of the level meter for a microphone level (0 to 100).
    static int FunLevelFrame(int level);

    int int_Now_Exam_Num = 0;
    bool boo_JugeRecitei_Result = false;
    QList<int> arr_Recitei_Result; // the marks of the current judgement

    QStringList arr_Exam_Word;     // the lines
    QList<int> arr_Exam_Options_Num;
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_WritePass;
    QList<int> arr_Exam_User_Pass;
    QList<int> arr_Exam_User_Result;
    QList<int> arr_Exam_User_DoNum;
    QList<int> arr_Exam_User_WrongNum;
    QList<QList<int>> arr_Exam_User_Answer; // empty for an item with options

    // A run over these lines; the pass flags start as loaded.
    void reset(const QStringList &lines, const QList<int> &optionsNum, const QList<int> &loadedPass);
    int count() const { return int(arr_Exam_Word.size()); }
    int unpassed() const;
    bool valid() const { return int_Now_Exam_Num >= 0 && int_Now_Exam_Num < count(); }
    int lineLength() const;

    // The current item comes on show: judged again, no current marks.
    void show();
    // The next item not passed after the current one, round after round;
    // false when every item has passed.
    bool next();

    // The recognised text equals the line: every character right.
    void exactMatch();
    // The judge's verdict per character (true right) for the characters it
    // covered; true when none of them is wrong, and the item then passed.
    bool judged(const QList<bool> &right);
    // The show-the-answer button.
    void reveal();
    // A tap on the verdict mark turns passed into failed and back; gives the
    // new arr_Exam_User_Pass.
    int turnVerdict();
    // The next button closes the item: passed when the pupil turned the
    // verdict to right, else a wrong outcome.
    void nextButton();
    // A recording made while not judging: practice, a wrong outcome.
    void practice();

private:
    void rightOutcome();
    void wrongOutcome();
    void firstOutcome(int result);
    int &pass() { return arr_Exam_User_Pass[int_Now_Exam_Num]; }
};
