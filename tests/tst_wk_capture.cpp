// The capture flow's controllers with the picture source's double: real
// picture files decoded twice into the kept copies, an unreadable one ending
// the crop screen's wait with a tip and leading back, a cancelled source
// changing nothing, the overview's photograph button, the routing of the
// crop and white-out views' events, and a failed upload told with a retry.
#include "DivozOdedur/Face/Face_WK_Detail.h"
#include "DivozOdedur/Face/Face_WK_PictureApply_S.h"
#include "DivozOdedur/Face/Face_WK_PictureHandle_S.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_PatRegister.h"
#include "DivozOdedur/Show/Show_WK_PictureApply.h"
#include "DivozOdedur/Show/Show_WK_PictureHandle.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/BackKey.h"
#include "Platform/PictureSource.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;

// Handed to both the stage and the loading overlay, so the two are set up for the same height.
constexpr double ScreenHeight = 960;
// The key under which a test scripts the replies to an upload and later counts the requests made.
const QString UndealTag = u"user.CT_UplTopic4Undeal"_s;

// Draws a page-coloured picture with one dark band, from a quarter to half of the height and 10
// pixels in from each side, then returns it in the named format. A 60 by 40 picture gets its band
// in rows 10 to 19 and columns 10 to 49; a width of 20 or less gets none.
QByteArray encoded(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xfb, 0xf9, 0xf1));
    for (int y = size.height() / 4; y < size.height() / 2; ++y) {
        for (int x = 10; x < size.width() - 10; ++x)
            image.setPixel(x, y, qRgb(0x24, 0x3a, 0x8f));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The file's bytes as the picker reads them, written and read back.
QByteArray fileBytes(const QString &path, const QByteArray &content = {})
{
    QFile file(path);
    // Null, not merely empty, means there is nothing to write, so the default argument reads a
    // file that already exists. A failed or short write gives back an empty array, which
    // pictureFiles refuses before going on.
    if (!content.isNull()) {
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        // The file has to be closed before it can be opened again for reading, and closing also
        // flushes what was written.
        file.close();
    }
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the pending batch into a known state: the count and the three lists always agree, with
// entry i of each list describing the same picture. Zero simply empties them.
void setPending(int count)
{
    V::WK_UnHandlePat_Num = count;
    V::WK_UnHandlePat_Picture.clear();
    V::WK_UnHandlePat_Picture_Data.clear();
    V::WK_UnHandlePat_Gestures.clear();
    for (int i = 0; i < count; ++i) {
        // The width grows with the index, 60 then 61 and so on, so that no two pictures of a batch
        // have equal bytes and a mixed-up order or a lost entry would show.
        V::WK_UnHandlePat_Picture_Data.append(encoded(QSize(60 + i, 40), "JPEG"));
        // Decoded from the stored bytes instead of drawn again, because JPEG is lossy and the
        // picture should match its own data.
        V::WK_UnHandlePat_Picture.append(QImage::fromData(V::WK_UnHandlePat_Picture_Data.last()));
        V::WK_UnHandlePat_Gestures.append(u"5*600*1,2,3,%1"_s.arg(i));
    }
}

// Tells which screen is on show: the cast gives null when the current view is of another class or
// there is none, so the tests use it both to fetch a view and to check a route.
template<class View>
View *shownAs()
{
    return qobject_cast<View *>(Show_Face::sprite_Show.data());
}

} // namespace

class TestWkCapture : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pickerFilter();
    void pictureFiles_data();
    void pictureFiles();
    void unreadablePicture();
    void cancelledSource();
    void photographButton();
    void routing_data();
    void routing();
    void failedUpload_data();
    void failedUpload();

private:
    // A screen on show before the capture, with its back key and its
    // remove function counted.
    void showBefore();
    Show_WK_PictureHandle *cropScreen();
    Show_WK_PictureApply *whiteOutScreen();
    int pictureposts() const;

    // Made anew in init for each test and installed as the picture source, so its request count
    // starts afresh.
    TestPictureSource *m_source = nullptr;
    // Guarded, because a test may see this screen destroyed before cleanup looks at it.
    QPointer<DisplayObject> m_before;
    int m_beforeRemoved = 0;
    int m_beforeBacks = 0;
    // Parent of the controllers the tests create. Searching its children shows whether a
    // controller has let itself go, and cleanup removes whatever is left.
    QObject *m_owner = nullptr;
    // One directory for the whole run, checked once in initTestCase.
    QTemporaryDir m_files;
};

void TestWkCapture::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
    QVERIFY(m_files.isValid());
}

// Much of the state here is static and outlives a test, so every value a test relies on is set
// again, whatever the previous one left.
void TestWkCapture::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    m_source = new TestPictureSource(this);
    PictureSource::setInstance(m_source);
    Var_Basic::System_Type = 1;
    Var_Basic::User_Session = u"sess-3"_s;
    Var_Basic::User_Id = 3;
    // A temporary built only for its constructor; the load state below is assigned after it so
    // that the assignment has the last word.
    Var_Net();
    // The capture starts from the overview, loaded by then.
    Var_Net::Net_WK_Detail_Success = LoadState::Loaded;
    V::fun_Exit_Face = nullptr;
    // The starting total behind the later sums: a finished upload of two pictures makes it 7, a
    // failed one leaves it at 5.
    V::WK_UnHandlePat_TotalNum = 5;
    V::WK_HandlePat_Num = 0;
    V::WK_HandlePat_Id.clear();
    V::WK_HandlePat_OldPicture1 = QImage();
    V::WK_HandlePat_OldPicture2 = QImage();
    setPending(0);
    m_owner = new QObject(this);
    m_beforeRemoved = 0;
    m_beforeBacks = 0;
}

void TestWkCapture::cleanup()
{
    // Exchanges still running are given up to five seconds to end while their controllers exist,
    // so no late reply reaches an object already torn down.
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    // The list is a snapshot, so a controller leaving its parent during the loop does not upset
    // the iteration.
    for (ScreenController *controller : m_owner->findChildren<ScreenController *>())
        controller->FunRemove();
    delete m_owner;
    Show_Loading::FunRemove();
    if (m_before)
        m_before->destroyLater();
    TestSupport::flushDeletes();
    tearDownStage();
    // These statics can still hold this test's view and closures over its members; clearing them
    // keeps the next test from calling into them.
    Show_Face::sprite_Show = nullptr;
    Show_Face::fun_Show_Remove = nullptr;
    Ass_Android_Back::FunAss({});
    // The shared pointer is cleared before the source is deleted, so it never dangles.
    PictureSource::setInstance(nullptr);
    delete m_source;
    stopService();
}

void TestWkCapture::showBefore()
{
    m_before = new DisplayObject;
    // The count goes up when the following screen clears this one away, so a test can tell a
    // replaced screen from one that stayed.
    Show_Face::FunShow(m_before, [this] {
        ++m_beforeRemoved;
        Show_Face::FunRemove(m_before);
    });
    Ass_Android_Back::FunRegister();
    Ass_Android_Back::FunAss([this] { ++m_beforeBacks; });
}

Show_WK_PictureHandle *TestWkCapture::cropScreen()
{
    auto *crop = new Show_WK_PictureHandle(
        [this] {
            ++m_beforeRemoved;
            Show_Face::FunRemove(m_before);
        },
        m_owner);
    // The pictures are handed over directly, without a source. Their 30 by 20 size differs from
    // the 31 by 21 kept copies in routing, so the two cannot be confused.
    crop->FunShowPicture(QImage(30, 20, QImage::Format_RGB32), QImage(30, 20, QImage::Format_RGB32));
    return crop;
}

Show_WK_PictureApply *TestWkCapture::whiteOutScreen()
{
    return new Show_WK_PictureApply(
        QImage(30, 20, QImage::Format_RGB32),
        [this] {
            ++m_beforeRemoved;
            Show_Face::FunRemove(m_before);
        },
        m_owner);
}

// Counts the picture uploads the service has recorded since it was started or last cleared.
int TestWkCapture::pictureposts() const
{
    int posts = 0;
    for (const RecordedRequest &request : m_service->requests())
        posts += request.path == StandInService::picturePath() ? 1 : 0;
    return posts;
}

// --- getting a photograph ---------------------------------------------------------

void TestWkCapture::pickerFilter()
{
    // Created without a parent, so the test owns the dialog and deletes it.
    const std::unique_ptr<QFileDialog> dialog(QtPictureSource::createFileDialog(nullptr));
    // Only Qt's own dialog has the file model and the type box as child objects; with a native one
    // the lookups below would find nothing.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // One filter, shown as its description, matching the four kinds.
    QCOMPARE(dialog->nameFilters(), QStringList{QtPictureSource::nameFilter()});
    auto *model = dialog->findChild<QFileSystemModel *>();
    QVERIFY(model);
    QCOMPARE(model->nameFilters(), (QStringList{u"*.jpg"_s, u"*.jpeg"_s, u"*.png"_s, u"*.gif"_s}));
    auto *kinds = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s);
    QVERIFY(kinds);
    QCOMPARE(kinds->currentText(), u"Images(*.jpg;*.jpeg;*.png;*.gif)"_s);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
}

void TestWkCapture::pictureFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // null: the committed file
    // Each row has a size of its own, so a picture left over from another row would fail the
    // comparison.
    QTest::addColumn<QSize>("size");

    QTest::newRow("JPEG") << u"page.jpg"_s << encoded(QSize(300, 200), "JPEG") << QSize(300, 200);
    QTest::newRow("PNG") << u"page.png"_s << encoded(QSize(240, 160), "PNG") << QSize(240, 160);
    // Qt reads GIF but does not write it, hence a ready file. Its name is already a full path,
    // used as it stands because the content is null.
    QTest::newRow("GIF") << TestSupport::dataPath(u"capture/page.gif"_s) << QByteArray() << QSize(120, 80);
}

void TestWkCapture::pictureFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    const QByteArray bytes = fileBytes(content.isNull() ? name : m_files.filePath(name), content);
    QVERIFY(!bytes.isEmpty());
    showBefore();
    // Building the controller is enough to ask the source for a picture; the count checked next
    // shows it asked once.
    new Show_WK_PatRegister([this] { ++m_beforeRemoved; }, m_owner);
    QCOMPARE(m_source->requests(), 1);
    m_source->deliver(bytes);
    auto *crop = shownAs<Face_WK_PictureHandle_S>();
    QVERIFY(crop);
    // Two pictures of the photograph's own size, decoded one after the other.
    QCOMPARE(V::WK_HandlePat_OldPicture1.size(), size);
    QCOMPARE(V::WK_HandlePat_OldPicture2.size(), size);
    // Images sharing their pixels have the same cache key, so differing keys prove two separate
    // copies, while the next line proves equal content.
    QVERIFY(V::WK_HandlePat_OldPicture1.cacheKey() != V::WK_HandlePat_OldPicture2.cacheKey());
    QCOMPARE(V::WK_HandlePat_OldPicture1, V::WK_HandlePat_OldPicture2);
    // The screen before goes once the photograph is handed over.
    QCOMPARE(m_beforeRemoved, 1);
    // Deletion is deferred, so it has to be carried out before the controllers can be counted.
    TestSupport::flushDeletes();
    QCOMPARE(m_owner->findChildren<Show_WK_PatRegister *>().size(), 0);
}

void TestWkCapture::unreadablePicture()
{
    // Begins like a JPEG but goes on with 64 filler bytes, so there is no picture to decode
    // despite the file's name.
    const QByteArray broken = QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF") + QByteArray(64, '\x5a');
    const QByteArray bytes = fileBytes(m_files.filePath(u"broken.jpg"_s), broken);
    showBefore();
    // A 7 by 7 marker; finding it unchanged at the end proves that the failed decoding did not
    // touch the kept copy.
    V::WK_HandlePat_OldPicture1 = QImage(7, 7, QImage::Format_RGB32);
    new Show_WK_PatRegister([this] { ++m_beforeRemoved; }, m_owner);
    // The crop screen lays its overlay as soon as it is built.
    connect(m_source, &PictureSource::taken, this, [] { Show_Loading::FunShow(u"加载图片..."_s); });
    m_source->deliver(bytes);
    // The overlay laid by the slot above must be down again by the time deliver returns, leaving
    // the tip uncovered.
    QVERIFY(!Show_Loading::isShown());
    auto *crop = shownAs<Face_WK_PictureHandle_S>();
    QVERIFY(crop);
    Face_Tips *tips = shownTips(crop);
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, u"图片无法读取"_s);
    QCOMPARE(tips->arr_Btn_Name, QStringList{u"确定"_s});
    const QPointer<Face_WK_PictureHandle_S> watched(crop);
    pressTipsButton(tips, 0);
    TestSupport::flushDeletes();
    // Back to the screen before, which was never removed, with its back key.
    QVERIFY(watched.isNull() || !watched->parentObject());
    QCOMPARE(Show_Face::sprite_Show.data(), m_before.data());
    QCOMPARE(m_beforeRemoved, 0);
    QCOMPARE(V::WK_HandlePat_OldPicture1.size(), QSize(7, 7));
    // Both the registering controller and the crop screen's controller must be gone, not just the
    // view.
    QCOMPARE(m_owner->findChildren<ScreenController *>().size(), 0);
    m_key->press();
    QCOMPARE(m_beforeBacks, 1);
}

void TestWkCapture::cancelledSource()
{
    showBefore();
    // One pending picture gives the cancellation something it could wrongly clear.
    setPending(1);
    new Show_WK_PatRegister([this] { ++m_beforeRemoved; }, m_owner);
    // A second press while the source is open asks nothing more.
    new Show_WK_PatRegister([this] { ++m_beforeRemoved; }, m_owner);
    QCOMPARE(m_source->requests(), 1);
    m_source->cancel();
    TestSupport::flushDeletes();
    QCOMPARE(Show_Face::sprite_Show.data(), m_before.data());
    QCOMPARE(m_beforeRemoved, 0);
    QCOMPARE(V::WK_UnHandlePat_Num, 1);
    QCOMPARE(m_owner->findChildren<ScreenController *>().size(), 0);
    m_key->press();
    QCOMPARE(m_beforeBacks, 1);
    // The next press asks again.
    new Show_WK_PatRegister([this] { ++m_beforeRemoved; }, m_owner);
    // The count is cumulative, so 2 means the earlier cancellation released the source for a new
    // request.
    QCOMPARE(m_source->requests(), 2);
}

void TestWkCapture::photographButton()
{
    // Two pictures left from an earlier run, so that the emptied lists checked below prove a
    // reset.
    setPending(2);
    const QPointer<Show_WK_Detail> overview = new Show_WK_Detail({}, m_owner);
    QTRY_VERIFY(overview->sprite_Detail);
    // Drops the requests made while the overview loaded, so the later zero speaks only of the
    // button press.
    m_service->clear();
    overview->sprite_Detail->dispatchEvent(FaceEvent::FunShowPatRegister);
    // A capture run starts empty; the overview stays on show until a photograph comes.
    QCOMPARE(V::WK_UnHandlePat_Num, 0);
    QVERIFY(V::WK_UnHandlePat_Picture.isEmpty());
    QVERIFY(V::WK_UnHandlePat_Gestures.isEmpty());
    QCOMPARE(m_source->requests(), 1);
    QCOMPARE(Show_Face::sprite_Show.data(), static_cast<DisplayObject *>(overview->sprite_Detail.data()));
    QCOMPARE(m_service->requests().size(), 0);
    m_source->deliver(encoded(QSize(50, 40), "JPEG"));
    QVERIFY(shownAs<Face_WK_PictureHandle_S>());
    TestSupport::flushDeletes();
    QVERIFY(overview.isNull());
}

// --- the routing ------------------------------------------------------------------

void TestWkCapture::routing_data()
{
    QTest::addColumn<bool>("fromCrop"); // else from the white-out screen
    QTest::addColumn<QString>("door");
    QTest::addColumn<int>("pending");
    // Both upload routes send the batch; "upload 0" ends on the overview with no ids kept, "upload
    // 1" keeps the returned ids and does not open the overview.
    QTest::addColumn<QString>("next"); // white-out, crop, source, overview, upload 0, upload 1

    QTest::newRow("crop: the cut") << true << FaceEvent::FunFinish << 0 << u"white-out"_s;
    QTest::newRow("crop: back, nothing pending") << true << FaceEvent::FunExit << 0 << u"overview"_s;
    QTest::newRow("crop: 不补充") << true << FaceEvent::FunExit << 2 << u"upload 0"_s;
    QTest::newRow("crop: 补充说明") << true << FaceEvent::FunHandleExam << 2 << u"upload 1"_s;
    QTest::newRow("white-out: another photograph") << false << FaceEvent::FunContinue << 1 << u"source"_s;
    QTest::newRow("white-out: the same photograph") << false << FaceEvent::FunContinueOld << 1 << u"crop"_s;
    QTest::newRow("white-out: back before a save") << false << FaceEvent::FunContinueOld << 0 << u"crop"_s;
    QTest::newRow("white-out: 补充说明") << false << FaceEvent::FunHandleExam << 3 << u"upload 1"_s;
    QTest::newRow("white-out: 不补充") << false << FaceEvent::FunExit << 1 << u"upload 0"_s;
    QTest::newRow("white-out: leaving with nothing pending") << false << FaceEvent::FunExit << 0 << u"overview"_s;
}

void TestWkCapture::routing()
{
    QFETCH(bool, fromCrop);
    QFETCH(QString, door);
    QFETCH(int, pending);
    QFETCH(QString, next);
    showBefore();
    setPending(pending);
    // A view sets the batch's count before it asks for a registration.
    V::WK_HandlePat_Num = pending;
    V::WK_HandlePat_OldPicture1 = QImage(31, 21, QImage::Format_RGB32);
    V::WK_HandlePat_OldPicture2 = QImage(31, 21, QImage::Format_RGB32);
    // Three ids are always returned, whatever the batch size; the check further down takes as many
    // as were pending, so 2 pending leaves 71 and 72.
    m_service->script(UndealTag, StandInReply::success(u"<id>71,72,73</id>"_s));
    DisplayObject *view = nullptr;
    if (fromCrop) {
        Show_WK_PictureHandle *crop = cropScreen();
        // Set by hand, as no cropping is played out here.
        crop->sprite_PictureHandle->bitmap_Cut = QImage(12, 8, QImage::Format_RGB32);
        view = crop->sprite_PictureHandle;
    } else {
        view = whiteOutScreen()->sprite_PictureApply;
    }
    QCOMPARE(m_beforeRemoved, 1);
    // Guarded, since following the route may delete the view before the last check.
    const QPointer<DisplayObject> from(view);
    view->dispatchEvent(door);

    if (next == u"white-out") {
        QVERIFY(shownAs<Face_WK_PictureApply_S>());
    } else if (next == u"crop") {
        QVERIFY(shownAs<Face_WK_PictureHandle_S>());
        // Handed the kept copies at once: no wait.
        QCOMPARE(V::WK_HandlePat_OldPicture1.size(), QSize(31, 21));
        QVERIFY(!Show_Loading::isShown());
    } else if (next == u"source") {
        QCOMPARE(m_source->requests(), 1);
        QCOMPARE(Show_Face::sprite_Show.data(), view);
        // Cancelled, the white-out screen stays with its picture pending.
        m_source->cancel();
        QCOMPARE(Show_Face::sprite_Show.data(), view);
        QCOMPARE(V::WK_UnHandlePat_Num, pending);
    } else if (next == u"overview") {
        QTRY_VERIFY(shownAs<Face_WK_Detail>());
        QCOMPARE(pictureposts(), 0);
    } else {
        QCOMPARE(Show_Loading::caption(), u"上传题目..."_s);
        // The total rises only when the upload has gone through, so waiting for it, 7 for two
        // pictures, also makes the request counts below final.
        QTRY_COMPARE(V::WK_UnHandlePat_TotalNum, 5 + pending);
        QCOMPARE(m_service->requests(UndealTag).size(), 1);
        QCOMPARE(pictureposts(), pending);
        if (next == u"upload 0") {
            QTRY_VERIFY(shownAs<Face_WK_Detail>());
            QVERIFY(V::WK_HandlePat_Id.isEmpty());
        } else {
            QCOMPARE(V::WK_HandlePat_Id, (QList<int>{71, 72, 73}.mid(0, pending)));
            // That the overview does not appear can only be judged once all traffic has ended.
            QVERIFY(TestSupport::endExchanges(5000));
            QVERIFY(!shownAs<Face_WK_Detail>());
            QCOMPARE(m_owner->findChildren<Show_WK_Detail *>().size(), 0);
        }
    }
    if (next != u"source") {
        TestSupport::flushDeletes();
        // The old view must be deleted or off the stage; "upload 1" is excused, and the source
        // route is left out because its screen stays.
        QVERIFY(from.isNull() || !from->parentObject() || next == u"upload 1");
    }
}

// --- a failed upload --------------------------------------------------------------

void TestWkCapture::failedUpload_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("undealSent");
    QTest::addColumn<int>("total");

    QTest::newRow("重  试 sends the same pictures again") << 0 << 2 << 7;
    QTest::newRow("离  开 goes to the overview") << 1 << 1 << 5;
}

void TestWkCapture::failedUpload()
{
    QFETCH(int, button);
    QFETCH(int, undealSent);
    QFETCH(int, total);
    showBefore();
    setPending(2);
    const QList<QByteArray> pendingData = V::WK_UnHandlePat_Picture_Data;
    // The single refusal answers the first attempt, and the lasting success answers a retry.
    m_service->scriptOnce(UndealTag, StandInReply::refused(u"busy"_s));
    m_service->script(UndealTag, StandInReply::success(u"<id>71,72</id>"_s));
    Show_WK_PictureHandle *crop = cropScreen();
    const QPointer<Face_WK_PictureHandle_S> view = crop->sprite_PictureHandle;
    view->dispatchEvent(FaceEvent::FunExit);
    QTRY_VERIFY(shownTips(view));
    Face_Tips *tips = shownTips(view);
    QCOMPARE(tips->str_Tips, u"上传题目失败，是否重新上传？"_s);
    QCOMPARE(tips->arr_Btn_Name, (QStringList{u"重  试"_s, u"离  开"_s}));
    QVERIFY(!Show_Loading::isShown());
    // Nothing counted, nothing lost.
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 5);
    QCOMPARE(V::WK_UnHandlePat_Num, 2);
    QCOMPARE(V::WK_UnHandlePat_Picture_Data, pendingData);
    // Events of the screen under the tip are not taken.
    view->dispatchEvent(FaceEvent::FunHandleExam);
    // An upload lays the overlay at once, so its absence shows that the event started nothing.
    QCOMPARE(Show_Loading::isShown(), false);

    pressTipsButton(tips, button);
    QTRY_VERIFY(shownAs<Face_WK_Detail>());
    QCOMPARE(m_service->requests(UndealTag).size(), undealSent);
    QCOMPARE(V::WK_UnHandlePat_TotalNum, total);
    // Pictures are posted on the refused attempt as well, so a retry makes 4 posts and leaving
    // makes 2.
    QCOMPARE(pictureposts(), 2 * undealSent);
    QCOMPARE(V::WK_UnHandlePat_Num, 2);
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file,
// not in a header.
QUELVA_TEST_MAIN(TestWkCapture)
#include "tst_wk_capture.moc"
