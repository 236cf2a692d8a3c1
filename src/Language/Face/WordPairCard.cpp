/*
 * Turns a finished word-pair run into the rows of a report card and into the record that is sent.
 * FunShow() passes the run on to be kept in m_data, FunAssStart() picks the items to list and
 * copies them into the parallel arr_Exam_* lists, and FunShowItem() and FunUpData() read from
 * those lists. An index there is a place on the card, not the item's place in the drill.
 * FunAssStart() therefore has to run before a row is drawn or the record is built.
 */
#include "Language/Face/WordPairCard.h"

#include "Language/Face/WordPairDrill.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"

#include <algorithm>

namespace {
constexpr double DetailMaskFromBottom = 240;
constexpr double WordX = 25;
constexpr int WordSize = 40;
constexpr double FirstBoxAfterMarker = 100;
constexpr double BoxY = 45;
constexpr int PlainBoxFrame = 2;
}

// The base reads its symbols from kind before m_kind takes it over, because a base is initialised
// ahead of the members.
WordPairCard::WordPairCard(Kind kind, DisplayObject *parent)
    : ReportCard(parent, kind.screenSymbol, DetailMaskFromBottom, kind.itemSymbol)
    , m_kind(std::move(kind))
{
}

bool WordPairCard::FunSendAtShow() const
{
    return true;
}

QString WordPairCard::FunUserAnswer(const QString &words, const QString &answer)
{
    return answer.isEmpty() ? QString() : words + QLatin1Char('|') + answer;
}

void WordPairCard::FunShow(const WordPairOverData &data)
{
    FunShowKept(m_data, data);
}

void WordPairCard::FunAssStart(const AnswerOverData &data)
{
    const WordPairOverData &own = m_data;
    int_User_Time = data.usertime;
    int done = 0;
    int wrong = 0;
    // Appends item i to every per-item list in one go, which keeps them equally long so that one
    // index serves them all. The general fields come from data and the word-pair fields from the
    // kept run, so both must number the items alike.
    const auto list = [&](int i) {
        arr_Exam_Id.append(data.examid.value(i));
        arr_Exam_Sys.append(data.examsys.value(i));
        arr_Exam_Words.append(own.examwords.value(i));
        arr_Exam_Answer.append(own.examanswer.value(i));
        arr_Exam_OtherAnswer.append(own.examotheranswer.value(i));
        arr_Exam_SelectPass.append(own.examselectpass.value(i));
        arr_Exam_WritePass.append(own.examwritepass.value(i));
        arr_Exam_User_Answer.append(own.examuseranswer.value(i));
        arr_Exam_User_AnswerPicture.append(own.examuseranswerpicture.value(i));
        arr_Exam_User_Result.append(own.examuserresult.value(i));
        arr_Exam_User_DoNum.append(own.examuserdonum.value(i));
        arr_Exam_User_WrongNum.append(own.examuserwrongnum.value(i));
        arr_Exam_User_Pass.append(own.examuserpass.value(i));
        // Every listed item counts its answers and its wrong answers.
        done += own.examuserdonum.value(i);
        wrong += own.examuserwrongnum.value(i);
    };
    const int entries = std::max(data.examnum, 0);
    // Wrong at first and finished at least once, then right at once; an
    // item left before it was finished is not reported.
    for (int i = 0; i < entries; ++i) {
        // With verdicts 1, 2, 2, 1 and finish counts 1, 1, 0, 1 this loop lists item 1 and the
        // next loop items 0 and 3; item 2 stays out.
        if (own.examuserresult.value(i) == 2 && own.examuserdonum.value(i) > 0)
            list(i);
    }
    for (int i = 0; i < entries; ++i) {
        if (own.examuserresult.value(i) == 1)
            list(i);
    }
    // Counts the listed items, which may be fewer than data.examnum; FunUpData() loops up to it.
    int_Exam_Num = int(arr_Exam_Id.size());
    FunSetTotals(done, wrong);
}

void WordPairCard::FunShowItem(DisplayObject *item, int index)
{
    const QString words = arr_Exam_Words.value(index);
    double marker = WordX;
    if (auto *field = item->child<TextField>(QStringLiteral("txt_Words"))) {
        const double width = Ass_Text::FunAssTextWidth(words, WordSize) + 5;
        field->setFontSize(WordSize);
        Ass_Text::FunAss(field, words);
        field->setFieldSize(width, field->height());
        field->setX(WordX);
        // For a text 80 wide the field is 85, the marker stands at 25 + 85 + 5 = 115, and the
        // boxes follow at 215, 278 and so on.
        marker = WordX + width + 5;
    }
    if (DisplayObject *title = item->childByName(QStringLiteral("mc_Title")))
        title->setX(marker);

    const QList<QImage> pictures = arr_Exam_User_AnswerPicture.value(index);
    // One box per character of the given word, the same count by which the drill sizes its picture
    // list.
    const int n = int(WordPairDrill::FunCharacters(words).size());
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int b = 0; b < n; ++b) {
        DisplayObject *box = library.create(m_kind.boxSymbol);
        box->setPos(marker + FirstBoxAfterMarker + b * BoxStep, BoxY);
        box->setMouseEnabled(false);
        box->setMouseChildren(false);
        WordPairDrill::FunSizeBox(box, PictureSize);
        if (auto *frame = box->child<MovieClip>(QStringLiteral("mc_Box")))
            frame->gotoAndStop(PlainBoxFrame);
        if (DisplayObject *cover = box->childByName(QStringLiteral("mc_Mask")))
            cover->setVisible(false);
        // The very picture the drill stored; none after the answer tip.
        const QImage picture = pictures.value(b);
        DisplayObject *holder = box->childByName(QStringLiteral("mc_Show"));
        if (holder && !picture.isNull()) {
            Bitmap *shown = Bitmap::fittedInSquare(picture, PictureSize);
            holder->addChild(shown);
            m_pictures.append(shown);
        }
        item->addChild(box);
        m_boxes.append(box);
    }
    if (auto *result = item->child<MovieClip>(QStringLiteral("mc_Result")))
        result->gotoAndStop(arr_Exam_User_Result.value(index) == 1 ? 1 : 2);
}

void WordPairCard::FunRemoveAnswerSituation()
{
    // The pictures sit inside the boxes, so they go first; a null QPointer marks one that is
    // already gone.
    for (const QPointer<Bitmap> &picture : std::as_const(m_pictures)) {
        if (picture)
            picture->destroyLater();
    }
    m_pictures.clear();
    ViewKit::FunTakeDownAll(m_boxes, this);
    ReportCard::FunRemoveAnswerSituation();
}

void WordPairCard::FunSendRecord()
{
    FunUpData();
}

void WordPairCard::FunUpData()
{
    auto record = FunNewRecord(arr_Exam_User_DoNum, arr_Exam_User_WrongNum, arr_Exam_SelectPass);
    // An item that was never passed still gets an entry, an empty one, so the answers stay in step
    // with the other lists.
    for (int i = 0; i < int_Exam_Num; ++i)
        record->examuseranswer.append(FunUserAnswer(arr_Exam_Words.value(i), arr_Exam_User_Answer.value(i)));
    FunDispatchRecord(std::move(record));
}
