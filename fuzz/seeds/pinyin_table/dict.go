package pinyin

// PinyinDict is a map of each character to its readings.
var PinyinDict = map[int]string{
	0x4E2D: "zhōng,zhòng", // 中
	0x884C: "xíng,háng,hàng,héng", // 行
	0x554A: "a,ā,á,ǎ,à", // 啊
	0x1F600: "", // none
}
