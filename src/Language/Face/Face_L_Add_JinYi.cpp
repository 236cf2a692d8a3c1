/*
 * Fits the shared WordAnswerEditor for synonyms by giving it symbols, messages and a search, and
 * passes the words, candidates and choices of the reply on to FunSearchOver.
 */
#include "Language/Face/Face_L_Add_JinYi.h"

#include "Language/Net/Net_L_JinYi_Search.h"

Face_L_Add_JinYi::Face_L_Add_JinYi(DisplayObject *parent)
    : WordAnswerEditor({QStringLiteral("language_Add_JinYi"), QStringLiteral("language_Add_JinYi_Item"),
                        QStringLiteral("language_Add_JinYi_ItemBtn"), QStringLiteral("添加近义词"),
                        QStringLiteral("添加近义词不能为空"), QStringLiteral("添加近义词需要与词语长度一样"),
                        QStringLiteral("添加近义词已存在"), QStringLiteral("添加近义词不能含有“|”或“&”")},
                       parent)
{
}

void Face_L_Add_JinYi::FunStartSearch(const QString &query)
{
    // The reply is fetched through m_search and not through a captured pointer, so the assignment
    // has to be done before the success callback runs.
    m_search = new Net_L_JinYi_Search(
        query,
        [this] {
            // A reply that comes after the editor was taken down finds no screen.
            if (m_search && screen())
                FunSearchOver(m_search->arr_Words, m_search->arr_Words_TongYi, m_search->arr_Words_TongYiChoose);
        },
        [this] {
            if (screen())
                FunSearchFailed();
        },
        this);
}
