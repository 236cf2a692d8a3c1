/*
 * Turns the chosen place in the book list into an id and sys, asks the server to select that book,
 * and replaces the study data from the reply. A place outside the list fails without a request.
 */
#include "LanguageListen/Net/Net_LL_ChooseBook.h"

#include "LanguageListen/Net/Net_LL_Detail.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <QPointer>
#include <QTimer>

Net_LL_ChooseBook::Net_LL_ChooseBook(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    using V = Var_LanguageListen;
    const int book = V::LL_NowChoose_Book;
    // No book at that place: nothing to choose, and a book id 0 would
    // name none on the server.
    if (book < 0 || book >= V::LL_Book_Num || book >= V::LL_Book_Id.size() || book >= V::LL_Book_Sys.size()) {
        // Deferred by a timer so the failure never runs inside the constructor. The held pointer
        // tells a context destroyed meanwhile, which silences the callback, from none given.
        // deleteLater only schedules deletion, so fun_Failure is still usable after it.
        QTimer::singleShot(0, this, [this, held = QPointer<QObject>(context), hasContext = context != nullptr] {
            deleteLater();
            if (fun_Failure && (!hasContext || held))
                fun_Failure();
        });
        return;
    }
    int_Book_Id = V::LL_Book_Id.at(book);
    int_Book_Sys = V::LL_Book_Sys.at(book);
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_AddModel4Tx"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), int_Book_Id)
                     .add(QStringLiteral("sys"), int_Book_Sys)
                     .toString();
    send();
}

void Net_LL_ChooseBook::readReply()
{
    Net_LL_Detail::FunAssData(xml_Return);
    // Only the count is reset here; Net_LL_AddWrongWords treats entries behind the count as left
    // over and cuts them off.
    Var_LanguageListen::LL_WrongExam_Num = 0;
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
}
