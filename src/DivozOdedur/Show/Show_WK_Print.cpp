/*
 * Loads print pages subject by subject and puts the print view on show. FunGetData waits for a
 * first page only if the shown subject has none, more follow and no chain is running; otherwise it
 * opens the view directly. FunShow then starts chains in the background. A chain is a request
 * whose success handler issues the next one, and its state lives in s_chains rather than in a
 * controller.
 */
#include "DivozOdedur/Show/Show_WK_Print.h"

#include "DivozOdedur/Face/Face_WK_Print.h"
#include "DivozOdedur/Net/Net_WK_Print.h"
#include "DivozOdedur/Net/Net_WK_PrintFileAdressList.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Net.h"
#include "common/Settings.h"

#include <array>
#include <memory>
#include <utility>

namespace {

using V = Var_DivozOdedur;

// The running mark alone does not make a chain current: FunChainRunning also compares the
// generation, so one left from an earlier sign-in does not block a new start.
struct Chain
{
    bool running = false;
    int generation = 0; // the sign-in it fills
    int token = 0;      // which start it is, so an ended one touches no newer one
    int emptyRun = 0;   // pages in a row without items that said more follow
};

// Indexed directly by subject number, hence the extra element; slot 0 goes unused.
std::array<Chain, WK_Subject::Count + 1> s_chains;
int s_lastToken = 0;

bool isSubject(int subject)
{
    return subject >= 1 && subject <= WK_Subject::Count;
}

} // namespace

Show_WK_Print::Show_WK_Print(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    FunGetData();
}

bool Show_WK_Print::FunChainRunning(int subject)
{
    if (!isSubject(subject))
        return false;
    const Chain &chain = s_chains.at(subject);
    return chain.running && chain.generation == Var_Net::Net_Generation;
}

bool Show_WK_Print::FunStartChain(int subject, std::function<void(bool)> firstPage)
{
    if (!isSubject(subject) || FunChainRunning(subject) || V::FunPrint(subject).LoaderOver != 1)
        return false;
    Chain &chain = s_chains[subject];
    // The fresh token retires whatever chain held the slot. If token 3 is replaced by 4, a late
    // reply for 3 finds the mismatch and neither requests a page nor clears the new mark.
    chain = Chain{true, Var_Net::Net_Generation, ++s_lastToken, 0};
    FunChainStep(subject, chain.token, std::move(firstPage));
    return true;
}

void Show_WK_Print::FunChainStep(int subject, int token, std::function<void(bool)> firstPage)
{
    // No context: the chain goes on when the screen is left.
    auto request = std::make_shared<QPointer<Net_WK_Print>>();
    // The handlers are built before the request exists, so they share a pointer that the last
    // statement fills in.
    auto success = [subject, token, request, firstPage] {
        // The screen opened on the first page finds the chain still marked,
        // so its own background loading starts no second one.
        if (firstPage)
            firstPage(true);
        Chain &chain = s_chains[subject];
        if (chain.token != token || !chain.running)
            return;
        const bool more = V::FunPrint(subject).LoaderOver == 1;
        const bool empty = !*request || (*request)->int_Exam_Num == 0;
        // With a limit of 3, empty pages that say more follow count 1, 2, 3, and the third ends
        // the chain. A page with items in between sets the count back to 0.
        chain.emptyRun = more && empty ? chain.emptyRun + 1 : 0;
        if (more && chain.emptyRun < Settings::current().printEmptyPageRun)
            FunChainStep(subject, token, {});
        else
            chain.running = false;
    };
    auto failure = [subject, token, firstPage] {
        Chain &chain = s_chains[subject];
        if (chain.token == token)
            chain.running = false;
        // The mark is cleared before the caller hears of the failure, so a retry from there is not
        // refused because of this chain.
        if (firstPage)
            firstPage(false);
    };
    *request = new Net_WK_Print(subject, std::move(success), std::move(failure));
}

void Show_WK_Print::FunGetData()
{
    const int subject = V::Print_Show_Type;
    const PrintCache &cache = V::FunPrint(subject);
    if (subject == WK_Subject::None || cache.LoaderPage != 0 || cache.LoaderOver != 1 || FunChainRunning(subject)) {
        FunShow();
        return;
    }
    Show_Loading::FunShow(QStringLiteral("加载打印数据..."));
    auto shown = FunGuarded([this] { FunShow(); });
    auto failed = FunGuarded([this] { deleteLater(); });
    FunStartChain(subject, [shown, failed](bool taken) {
        Show_Loading::FunRemove();
        // Without a message: the overview stays in use.
        if (taken)
            shown();
        else
            failed();
    });
}

void Show_WK_Print::FunShow()
{
    sprite_Print = new Face_WK_Print;
    FunHost(sprite_Print.data(), {FaceEvent::FunExit});
    FunNetPrestrain();
}

void Show_WK_Print::FunNetPrestrain()
{
    // FunStartChain refuses a subject whose chain is running or which has no page left, so the
    // loop can offer it each subject.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        FunStartChain(subject);
    new Net_WK_PrintFileAdressList({}, {});
}

void Show_WK_Print::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunExit)
        new Show_WK_Detail(FunGuardedRemove(), parent());
}
