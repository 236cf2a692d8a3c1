#pragma once

// The cached words of one lesson or one custom word list; its keys come with
// the loaders of the lessons and custom lists.
struct DictationListRecord
{
};
