/*
 * Sets up the shared WordAnswerEditor with the symbols and messages for antonyms and supplies its
 * search, whose words, candidates and choices go to FunSearchOver as three lists.
 */
#include "Language/Face/Face_L_Add_FanYi.h"

#include "Language/Net/Net_L_FanYi_Search.h"

Face_L_Add_FanYi::Face_L_Add_FanYi(DisplayObject *parent)
    : WordAnswerEditor({QStringLiteral("language_Add_FanYi"), QStringLiteral("language_Add_FanYi_Item"),
                        QStringLiteral("language_Add_FanYi_ItemBtn"), QStringLiteral("添加反义词"),
                        QStringLiteral("添加反义词不能为空"), QStringLiteral("添加反义词需要与词语长度一样"),
                        QStringLiteral("添加反义词已存在"), QStringLiteral("添加反义词不能含有“|”或“&”")},
                       parent)
{
}

void Face_L_Add_FanYi::FunStartSearch(const QString &query)
{
    // The success callback reads the reply through m_search, so it must run after this assignment;
    // before it, a first search would find null and drop the reply.
    m_search = new Net_L_FanYi_Search(
        query,
        [this] {
            // A reply that comes after the editor was taken down finds no screen.
            if (m_search && screen())
                FunSearchOver(m_search->arr_Words, m_search->arr_Words_FanYi, m_search->arr_Words_FanyiChoose);
        },
        [this] {
            if (screen())
                FunSearchFailed();
        },
        this);
}
