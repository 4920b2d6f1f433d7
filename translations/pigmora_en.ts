<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>Model</name>
    <message>
        <source>1型</source>
        <translation>Protan</translation>
    </message>
    <message>
        <source>2型</source>
        <translation>Deutan</translation>
    </message>
    <message>
        <source>3型</source>
        <translation>Tritan</translation>
    </message>
    <message>
        <source>全色盲</source>
        <translation>Achromat</translation>
    </message>
    <message>
        <source>本文／背景</source>
        <translation>Text / background</translation>
    </message>
    <message>
        <source>リンク／背景</source>
        <translation>Link / background</translation>
    </message>
    <message>
        <source>既読リンク／背景</source>
        <translation>Visited / background</translation>
    </message>
    <message>
        <source>アクティブリンク／背景</source>
        <translation>Active / background</translation>
    </message>
    <message>
        <source>本文／セル背景</source>
        <translation>Text / cell bg</translation>
    </message>
    <message>
        <source>リンク／セル背景</source>
        <translation>Link / cell bg</translation>
    </message>
    <message>
        <source>既読リンク／セル背景</source>
        <translation>Visited / cell bg</translation>
    </message>
    <message>
        <source>アクティブリンク／セル背景</source>
        <translation>Active / cell bg</translation>
    </message>
    <message>
        <source>リンク／本文</source>
        <translation>Link / text</translation>
    </message>
    <message>
        <source>既読リンク／本文</source>
        <translation>Visited / text</translation>
    </message>
    <message>
        <source>アクティブリンク／本文</source>
        <translation>Active / text</translation>
    </message>
    <message>
        <source>本文／壁紙</source>
        <translation>Text / wallpaper</translation>
    </message>
    <message>
        <source>リンク／壁紙</source>
        <translation>Link / wallpaper</translation>
    </message>
    <message>
        <source>既読リンク／壁紙</source>
        <translation>Visited / wallpaper</translation>
    </message>
    <message>
        <source>アクティブリンク／壁紙</source>
        <translation>Active / wallpaper</translation>
    </message>
    <message>
        <source>AA 通常文字</source>
        <translation>AA normal text</translation>
    </message>
    <message>
        <source>AA 大きな文字</source>
        <translation>AA large text</translation>
    </message>
    <message>
        <source>AAA 通常文字</source>
        <translation>AAA normal text</translation>
    </message>
    <message>
        <source>AAA 大きな文字</source>
        <translation>AAA large text</translation>
    </message>
    <message>
        <source>組み合わせ</source>
        <translation>Pair</translation>
    </message>
    <message>
        <source>前景</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>コントラスト比</source>
        <translation>Contrast ratio</translation>
    </message>
    <message>
        <source>提案</source>
        <translation>Suggestion</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not a whole number</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>GIMPパレットファイルではありません。</source>
        <translation>This is not a GIMP palette file.</translation>
    </message>
    <message>
        <source>%1 行目を色の行として読めません。</source>
        <translation>Line %1 cannot be read as a colour.</translation>
    </message>
    <message>
        <source>%1 行目の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。</source>
        <translation>A colour value on line %1 was outside 0 to 255. It was read as 0 or 255.</translation>
    </message>
    <message>
        <source>%1 行目など %2 行の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。</source>
        <translation>Colour values on %2 lines, starting at line %1, were outside 0 to 255. They were read as 0 or 255.</translation>
    </message>
    <message>
        <source>ページ用のフォルダ %1 を作れません。</source>
        <translation>Cannot create the page folder %1.</translation>
    </message>
    <message>
        <source>ページ用のフォルダ %1 は、このユーザーだけのフォルダではないので使えません。</source>
        <translation>The page folder %1 cannot be used: it is not private to this user.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎて読み込めません（%1 MB まで）。</source>
        <translation>The file is too large to read (%1 MB at most).</translation>
    </message>
</context>
<context>
    <name>pigmora::CellPainter</name>
    <message>
        <source>Aa字</source>
        <translation>Aa</translation>
    </message>
</context>
<context>
    <name>pigmora::DialogParts</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>pigmora::Help</name>
    <message>
        <source>ヘルプファイルを開くことが出来ませんでした。</source>
        <translation>Could not open the help file.</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>pigmora::PluginPrompt</name>
    <message>
        <source>SUSIEﾌﾟﾗｸﾞｲﾝﾌｧｲﾙのあるﾃﾞｨﾚｸﾄﾘを指定</source>
        <translation>Choose the folder of the Susie plug-ins</translation>
    </message>
    <message>
        <source>SUSIEﾌﾟﾗｸﾞｲﾝ(*.SPI)|*.SPI</source>
        <translation>Susie plug-ins (*.SPI)|*.SPI</translation>
    </message>
</context>
<context>
    <name>pigmora::Prompts</name>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>pigmora::ScreenReader</name>
    <message>
        <source>デスクトップの色の取得が途中で終わりました。</source>
        <translation>The desktop stopped picking the colour.</translation>
    </message>
    <message>
        <source>デスクトップが色を返しませんでした。</source>
        <translation>The desktop returned no colour.</translation>
    </message>
    <message>
        <source>セッションバスにつながりません。</source>
        <translation>Cannot connect to the session bus.</translation>
    </message>
    <message>
        <source>デスクトップに色の取得を頼めませんでした。
</source>
        <translation>Could not ask the desktop to pick a colour.
</translation>
    </message>
</context>
<context>
    <name>pigmora::TAbout</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Pigmora</translation>
    </message>
    <message>
        <source>イメージキャラクター</source>
        <translation>Mascot</translation>
    </message>
    <message>
        <source>ホームページ作成支援&#x3000;色指定ツール</source>
        <translation>Colours for your web pages</translation>
    </message>
    <message>
        <source>Ｐｉｇｍｏｒａ</source>
        <translation>Pigmora</translation>
    </message>
    <message>
        <source>Pigmora プロジェクト&#x3000;フリーソフトウェア</source>
        <translation>The Pigmora project - free software</translation>
    </message>
    <message>
        <source>イメージキャラクター「ピグモ」
絵：Pigmora プロジェクト</source>
        <translation>Mascot &quot;Pigmo&quot;
Drawn by the Pigmora project</translation>
    </message>
</context>
<context>
    <name>pigmora::TCodeInput</name>
    <message>
        <source>CSS の色を入力してください</source>
        <translation>Type a CSS colour</translation>
    </message>
    <message>
        <source>色の名前ではありません</source>
        <translation>Not a colour name</translation>
    </message>
    <message>
        <source># のあとは 3、4、6、8 桁の 16 進数です</source>
        <translation># takes 3, 4, 6 or 8 hex digits</translation>
    </message>
    <message>
        <source>色を表す関数ではありません</source>
        <translation>Not a colour function</translation>
    </message>
    <message>
        <source>関数名と ( の間に空白は入れられません</source>
        <translation>No space is allowed before (</translation>
    </message>
    <message>
        <source>color() の色空間が分かりません</source>
        <translation>Unknown colour space in color()</translation>
    </message>
    <message>
        <source>ここには使えない値です</source>
        <translation>This value is not allowed here</translation>
    </message>
    <message>
        <source>値が足りません</source>
        <translation>Too few values</translation>
    </message>
    <message>
        <source>値が多すぎます</source>
        <translation>Too many values</translation>
    </message>
    <message>
        <source>カンマ区切りと空白区切りが混ざっています</source>
        <translation>Commas and spaces are mixed</translation>
    </message>
    <message>
        <source>「)」で閉じていません</source>
        <translation>Missing &quot;)&quot;</translation>
    </message>
    <message>
        <source>色のあとに余分な文字があります</source>
        <translation>Extra text after the colour</translation>
    </message>
    <message>
        <source>（%1 文字目）</source>
        <translation> (at character %1)</translation>
    </message>
    <message>
        <source>カラーコード入力</source>
        <translation>Colour Code</translation>
    </message>
    <message>
        <source>ＲＧＢ形式</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Ｒ：</source>
        <translation>R:</translation>
    </message>
    <message>
        <source>Ｇ：</source>
        <translation>G:</translation>
    </message>
    <message>
        <source>Ｂ：</source>
        <translation>B:</translation>
    </message>
    <message>
        <source>ＨＴＭＬ形式</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>＃</source>
        <translation>#</translation>
    </message>
    <message>
        <source>定義色</source>
        <translation>Named</translation>
    </message>
    <message>
        <source>ＶＢ形式</source>
        <translation>VB</translation>
    </message>
    <message>
        <source>ＣＳＳ形式</source>
        <translation>CSS</translation>
    </message>
    <message>
        <source>ＣＳＳ形式の色</source>
        <translation>CSS colour</translation>
    </message>
    <message>
        <source>読み取った色</source>
        <translation>Colour read</translation>
    </message>
    <message>
        <source>ＣＳＳ形式の注意</source>
        <translation>CSS note</translation>
    </message>
    <message>
        <source>ＲＧＢ形式の R（赤）</source>
        <translation>RGB red</translation>
    </message>
    <message>
        <source>ＲＧＢ形式の G（緑）</source>
        <translation>RGB green</translation>
    </message>
    <message>
        <source>ＲＧＢ形式の B（青）</source>
        <translation>RGB blue</translation>
    </message>
    <message>
        <source>ＨＴＭＬ形式のカラーコード</source>
        <translation>HTML colour code</translation>
    </message>
    <message>
        <source>ＶＢ形式のカラーコード</source>
        <translation>VB colour code</translation>
    </message>
    <message>
        <source>ＨＴＭＬ形式の ＃</source>
        <translation>HTML #</translation>
    </message>
    <message>
        <source>読み取れません</source>
        <translation>Not a colour</translation>
    </message>
    <message>
        <source>読み取った色：%1</source>
        <translation>Colour: %1</translation>
    </message>
    <message>
        <source>sRGB の外の色 color(srgb %1 %2 %3) を、色相と明るさを保って %4 にしました。</source>
        <translation>color(srgb %1 %2 %3) is outside sRGB; it became %4, keeping its hue and lightness.</translation>
    </message>
    <message>
        <source>不透明度 %1 は使わず、不透明な色として読みました。</source>
        <translation>The opacity %1 was ignored; the colour was read as opaque.</translation>
    </message>
</context>
<context>
    <name>pigmora::TColorPallet</name>
    <message>
        <source>選択中</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>パレット</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>張り付け(&amp;V)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>16 色のパレット。コピーで作業色を選択中の色に入れ、張り付けで選択中の色を作業色にします</source>
        <translation>A palette of 16 colours. Copy puts the working colour into the selected swatch; Paste makes the selected swatch the working colour</translation>
    </message>
    <message>
        <source>GIMPパレットを書き出す</source>
        <translation>Export GIMP Palette</translation>
    </message>
    <message>
        <source>GIMPパレットを読み込む</source>
        <translation>Import GIMP Palette</translation>
    </message>
    <message>
        <source>パレット %1 %2</source>
        <translation>Palette %1 %2</translation>
    </message>
</context>
<context>
    <name>pigmora::TColourSpaceEditor</name>
    <message>
        <source>色空間エディタ</source>
        <translation>Colour Space Editor</translation>
    </message>
    <message>
        <source>明度 L(&amp;L)</source>
        <translation>&amp;Lightness L</translation>
    </message>
    <message>
        <source>明度 L</source>
        <translation>Lightness L</translation>
    </message>
    <message>
        <source>彩度 C(&amp;C)</source>
        <translation>&amp;Chroma C</translation>
    </message>
    <message>
        <source>彩度 C</source>
        <translation>Chroma C</translation>
    </message>
    <message>
        <source>色相 H(&amp;H)</source>
        <translation>&amp;Hue H</translation>
    </message>
    <message>
        <source>色相 H</source>
        <translation>Hue H</translation>
    </message>
    <message>
        <source>彩度 S(&amp;S)</source>
        <translation>&amp;Saturation S</translation>
    </message>
    <message>
        <source>彩度 S</source>
        <translation>Saturation S</translation>
    </message>
    <message>
        <source>輝度 L(&amp;L)</source>
        <translation>&amp;Lightness L</translation>
    </message>
    <message>
        <source>輝度 L</source>
        <translation>Lightness L</translation>
    </message>
    <message>
        <source>色空間(&amp;M)</source>
        <translation>Colour &amp;model</translation>
    </message>
    <message>
        <source>色空間</source>
        <translation>Colour model</translation>
    </message>
    <message>
        <source>作業色の見本</source>
        <translation>Working colour sample</translation>
    </message>
    <message>
        <source>作業色</source>
        <translation>Working colour</translation>
    </message>
    <message>
        <source>指定した色の見本</source>
        <translation>Requested colour sample</translation>
    </message>
    <message>
        <source>指定した色</source>
        <translation>Requested colour</translation>
    </message>
    <message>
        <source>この明度と色相で sRGB に収まる彩度 C の上限</source>
        <translation>Largest chroma C in sRGB at this lightness and hue</translation>
    </message>
    <message>
        <source>指定した色は sRGB の外にあるため、色相と明度を保ったまま sRGB に収めた色を作業色にしました。</source>
        <translation>The requested colour is outside sRGB, so the working colour is the nearest sRGB colour of the same hue and lightness.</translation>
    </message>
    <message>
        <source>スライダーと数値は作業色（選択している対象の色）です。彩度 C のつまみの溝は、その明度と色相で sRGB に収まる範囲を色で、外を斜線で示します。外の値は色相と明度を保ったまま sRGB に収めて使います。Esc で閉じます。</source>
        <translation>The sliders and values are the working colour (the colour of the selected target). The chroma C track shows the range inside sRGB at that lightness and hue in colour and the rest hatched. A value outside is brought into sRGB keeping hue and lightness. Esc closes the window.</translation>
    </message>
    <message>
        <source>OKLCH の%1</source>
        <translation>OKLCH %1</translation>
    </message>
    <message>
        <source>HSL の%1</source>
        <translation>HSL %1</translation>
    </message>
    <message>
        <source>%1 の値</source>
        <translation>%1 value</translation>
    </message>
</context>
<context>
    <name>pigmora::TContrastCheck</name>
    <message>
        <source>対象外</source>
        <translation>n/a</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>%1、%2 %3</source>
        <translation>%1, %2 %3</translation>
    </message>
    <message>
        <source>配色チェック</source>
        <translation>Contrast Check</translation>
    </message>
    <message>
        <source>配色チェックの表</source>
        <translation>Contrast table</translation>
    </message>
    <message>
        <source>コントラスト比は WCAG 2.2 の式による比（小数第 3 位以下は切り捨て）、Lc は APCA の明度コントラストです。リンク／本文の行は、下線のないリンクが本文と 3:1 以上離れているかを示します（下線付きのリンクには当てはまりません）。Ctrl+C で表をタブ区切りの文字としてコピーします。</source>
        <translation>The contrast ratio is the WCAG 2.2 ratio (cut after two decimals); Lc is the APCA lightness contrast. The link / text rows tell whether links without underline stand 3:1 apart from the text (underlined links need not). Ctrl+C copies the table as tab-separated text.</translation>
    </message>
    <message>
        <source>壁紙の行は、プレビューに見えている壁紙（%1×%2 ピクセル）のうち、その文字が最も読みにくい点との比です。位置はプレビューの左上から数えています。</source>
        <translation>The wallpaper rows give the ratio at the hardest-to-read point of the wallpaper visible in the preview (%1×%2 pixels). Positions count from the top left of the preview.</translation>
    </message>
    <message>
        <source>下線のないリンクは、本文と 3:1 以上のコントラスト比が必要です。四つの判定はどれも 3:1 に届くかどうかです。</source>
        <translation>Links without underline need a contrast ratio of at least 3:1 with the text. All four verdicts test 3:1.</translation>
    </message>
    <message>
        <source>下線のあるリンクは色に頼らず本文と見分けられるので、本文との 3:1 の基準は当てはまりません。</source>
        <translation>Underlined links stand out from the text without colour, so the 3:1 rule does not apply.</translation>
    </message>
    <message>
        <source>（%1, %2）</source>
        <translation> (%1, %2)</translation>
    </message>
    <message>
        <source>%1（%2 %3）</source>
        <translation>%1 (%2 %3)</translation>
    </message>
    <message>
        <source>88.88（全色盲 88.88）</source>
        <translation>88.88 (Achromat 88.88)</translation>
    </message>
    <message>
        <source>FFFFFF（888, 888）</source>
        <translation>FFFFFF (888, 888)</translation>
    </message>
    <message>
        <source>本文</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>リンク</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>既読リンク</source>
        <translation>Visited link</translation>
    </message>
    <message>
        <source>アクティブリンク</source>
        <translation>Active link</translation>
    </message>
    <message>
        <source>セル背景</source>
        <translation>Cell background</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>提案の適用</source>
        <translation>Apply Suggestion</translation>
    </message>
    <message>
        <source>配色全体の修正</source>
        <translation>Fix Whole Scheme</translation>
    </message>
    <message>
        <source>配色全体を直す</source>
        <translation>Fix Whole Scheme</translation>
    </message>
    <message>
        <source>前景</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>提案の基準：</source>
        <translation>Suggest for:</translation>
    </message>
    <message>
        <source>配色全体を直す(&amp;F)...</source>
        <translation>&amp;Fix Whole Scheme...</translation>
    </message>
    <message>
        <source>提案を適用(&amp;A)	Enter</source>
        <translation>&amp;Apply Suggestion	Enter</translation>
    </message>
    <message>
        <source>この色相にはなし</source>
        <translation>None at this hue</translation>
    </message>
    <message>
        <source>（他の行を保つ色）</source>
        <translation> (keeps other rows)</translation>
    </message>
    <message>
        <source>（他の行が不合格に）</source>
        <translation> (fails other rows)</translation>
    </message>
    <message>
        <source>背景 888888（他の行が不合格に）</source>
        <translation>Background 888888 (fails other rows)</translation>
    </message>
    <message>
        <source>この行は %1 に届いています。</source>
        <translation>This row reaches %1.</translation>
    </message>
    <message>
        <source>壁紙の見えている部分には明るい点も暗い点もあり、文字を黒にしても白にしても、すべての点と %1 に届きません。</source>
        <translation>The visible wallpaper has both light and dark points: neither black nor white text reaches %1 against all of them.</translation>
    </message>
    <message>
        <source>前景 %1 と背景 %2 はどちらも中ほどの明るさで、どちらを黒にしても白にしても %3 に届きません。この色相で届く色はありません。</source>
        <translation>Foreground %1 and background %2 are both of middle lightness: making either black or white does not reach %3. No colour of this hue does.</translation>
    </message>
    <message>
        <source>見えている壁紙のどの点とも %1 以上</source>
        <translation>at least %1 against every visible point of the wallpaper</translation>
    </message>
    <message>
        <source>%1を %2 から %3 にすると %4 になります（色差 ΔE %5）。</source>
        <translation>%1 %2 → %3 gives %4 (colour difference ΔE %5). </translation>
    </message>
    <message>
        <source>最も近い色 %1 では %2 が不合格になるため、他の行も合格のままにする色です。</source>
        <translation>The nearest colour %1 would fail %2, so this colour keeps the other rows passing. </translation>
    </message>
    <message>
        <source>ただし %1 が不合格になります。他の行をすべて保つ色はこの色相にはありません。</source>
        <translation>But %1 will fail; no colour of this hue keeps every other row. </translation>
    </message>
    <message>
        <source>Enter かダブルクリックで適用します。</source>
        <translation>Press Enter or double-click to apply.</translation>
    </message>
    <message>
        <source>すべての行を %1 に合格させる配色は見つかりませんでした。</source>
        <translation>No scheme was found where every row passes %1.</translation>
    </message>
    <message>
        <source>すべての行が %1 に合格しています。</source>
        <translation>Every row passes %1.</translation>
    </message>
    <message>
        <source>すべての行を %1 に合格させるには、次の色を変えます。

</source>
        <translation>To make every row pass %1, these colours change:

</translation>
    </message>
    <message>
        <source>%1&#x3000;%2 → %3（ΔE %4）
</source>
        <translation>%1  %2 → %3 (ΔE %4)
</translation>
    </message>
    <message>
        <source>
変える色 %1 個、色差の合計 ΔE %2。
この配色にしますか？</source>
        <translation>
%1 colour(s) change, total ΔE %2.
Use this scheme?</translation>
    </message>
    <message>
        <source>%1配色：すべての行が %2 を満たしています。</source>
        <translation>%1 variant: every row meets %2.</translation>
    </message>
    <message>
        <source>%1配色：%2 行が %3 を満たしていません。</source>
        <translation>%1 variant: %2 rows do not meet %3.</translation>
    </message>
</context>
<context>
    <name>pigmora::TCopy</name>
    <message>
        <source>クリップボードへのコピー</source>
        <translation>Copy to Clipboard</translation>
    </message>
    <message>
        <source>コピーする文字列を確認してください。</source>
        <translation>Check the text to copy.</translation>
    </message>
    <message>
        <source>コピーする文字列</source>
        <translation>Text to copy</translation>
    </message>
</context>
<context>
    <name>pigmora::TDefColor</name>
    <message>
        <source>定義色選択</source>
        <translation>Named Colours</translation>
    </message>
    <message>
        <source>色見本</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>ﾌﾞﾗｳｻﾞｾｰﾌｶﾗｰ</source>
        <translation>Web-safe</translation>
    </message>
    <message>
        <source>カラー名</source>
        <translation>Names</translation>
    </message>
    <message>
        <source>選択した色</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>選択した色のコード</source>
        <translation>Selected colour code</translation>
    </message>
    <message>
        <source>選択した色の見本</source>
        <translation>Selected colour sample</translation>
    </message>
    <message>
        <source>定義色の一覧</source>
        <translation>Named colour list</translation>
    </message>
    <message>
        <source>カラーチャート表示処理</source>
        <translation>Showing the colour chart</translation>
    </message>
    <message>
        <source>Pigmora プログラム論理矛盾</source>
        <translation>Pigmora internal error</translation>
    </message>
</context>
<context>
    <name>pigmora::TMainForm</name>
    <message>
        <source>R（赤）</source>
        <translation>R (red)</translation>
    </message>
    <message>
        <source>G（緑）</source>
        <translation>G (green)</translation>
    </message>
    <message>
        <source>B（青）</source>
        <translation>B (blue)</translation>
    </message>
    <message>
        <source>Ｔｅｘｔ文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Ｌｉｎｋ文字</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>ＶＬｉｎｋ文字</source>
        <translation>Visited link</translation>
    </message>
    <message>
        <source>ＡＬｉｎｋ文字</source>
        <translation>Active link</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>ページの見本。背景色または壁紙の上に、文字とリンクの見本を表示します</source>
        <translation>A sample page: text and links over the background colour or the wallpaper</translation>
    </message>
    <message>
        <source>プレビューのページ</source>
        <translation>Preview page</translation>
    </message>
    <message>
        <source>壁紙</source>
        <translation>Wallpaper</translation>
    </message>
    <message>
        <source>色の選択</source>
        <translation>Choose colour</translation>
    </message>
    <message>
        <source>作業色の %1</source>
        <translation>Working colour %1</translation>
    </message>
    <message>
        <source>表&#x3000;示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>10進</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>16進</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>文&#x3000;字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>再描画</source>
        <translation>Redraw</translation>
    </message>
    <message>
        <source>パレット</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>読&#x3000;込</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>保&#x3000;存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ｶﾗｰｾｯﾄ</source>
        <translation>Scheme</translation>
    </message>
    <message>
        <source>パレットの表示</source>
        <translation>Show palette</translation>
    </message>
    <message>
        <source>パレットの読込</source>
        <translation>Load palette</translation>
    </message>
    <message>
        <source>パレットの保存</source>
        <translation>Save palette</translation>
    </message>
    <message>
        <source>ｶﾗｰｾｯﾄの読込</source>
        <translation>Load colour set</translation>
    </message>
    <message>
        <source>ｶﾗｰｾｯﾄの保存</source>
        <translation>Save colour set</translation>
    </message>
    <message>
        <source>10進で表示</source>
        <translation>Show in decimal</translation>
    </message>
    <message>
        <source>16進で表示</source>
        <translation>Show in hex</translation>
    </message>
    <message>
        <source>選択</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Ｒ</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Ｇ</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Ｂ</source>
        <translation>B</translation>
    </message>
    <message>
        <source>ＴＥＸＴ</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>LINK</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>VLINK</source>
        <translation>Visited</translation>
    </message>
    <message>
        <source>ALINK</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>ｾﾙ背景</source>
        <translation>Cell bg</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Page bg</translation>
    </message>
    <message>
        <source>%1 を選択</source>
        <translation>Edit %1</translation>
    </message>
    <message>
        <source>%1 をコピー</source>
        <translation>Copy %1</translation>
    </message>
    <message>
        <source>%1 の %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>LINK：下線</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>ｾﾙ背景：透明</source>
        <translation>No cell bg</translation>
    </message>
    <message>
        <source>壁紙使用</source>
        <translation>Use wall</translation>
    </message>
    <message>
        <source>拡張１</source>
        <translation>Extra 1</translation>
    </message>
    <message>
        <source>拡張２</source>
        <translation>Extra 2</translation>
    </message>
    <message>
        <source>拡張３</source>
        <translation>Extra 3</translation>
    </message>
    <message>
        <source>壁紙ﾌｧｲﾙ</source>
        <translation>Wallpaper</translation>
    </message>
    <message>
        <source>壁紙ﾌｧｲﾙ名</source>
        <translation>Wallpaper file name</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>このプログラムを終了しますか？</source>
        <translation>Exit Pigmora?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Pigmora ブラウザで確認</source>
        <translation>Pigmora View in Browser</translation>
    </message>
    <message>
        <source>ブラウザで確認</source>
        <translation>View in Browser</translation>
    </message>
    <message>
        <source>ブラウザで確認するページを書き込めません。
</source>
        <translation>Cannot write the page for the browser.
</translation>
    </message>
    <message>
        <source>ブラウザでページを開けません。
</source>
        <translation>Cannot open the page in the browser.
</translation>
    </message>
    <message>
        <source>スポイト(&amp;P)</source>
        <translation>&amp;Pick from Screen</translation>
    </message>
    <message>
        <source>配色チェック(&amp;K)</source>
        <translation>Contrast Chec&amp;k</translation>
    </message>
    <message>
        <source>スポイト</source>
        <translation>Pick from Screen</translation>
    </message>
    <message>
        <source>スライダー</source>
        <translation>Slider</translation>
    </message>
    <message>
        <source>色の設定</source>
        <translation>Set Colour</translation>
    </message>
    <message>
        <source>パレットの色</source>
        <translation>Palette Colour</translation>
    </message>
    <message>
        <source>カラーコード入力</source>
        <translation>Colour Code</translation>
    </message>
    <message>
        <source>クリップボードの文字は色ではありません。
</source>
        <translation>The clipboard text is not a colour.
</translation>
    </message>
    <message>
        <source>Pigmora 色の貼り付け</source>
        <translation>Pigmora Paste Colour</translation>
    </message>
    <message>
        <source>色の貼り付け</source>
        <translation>Paste Colour</translation>
    </message>
    <message>
        <source>色空間エディタ(&amp;L)</source>
        <translation>Colour Space Editor (&amp;L)</translation>
    </message>
    <message>
        <source>設定ファイルの書込に失敗しました</source>
        <translation>Could not write the settings file</translation>
    </message>
    <message>
        <source>GIMPパレットを書き出す</source>
        <translation>Export GIMP Palette</translation>
    </message>
    <message>
        <source>GIMPパレットを読み込む</source>
        <translation>Import GIMP Palette</translation>
    </message>
    <message>
        <source>GIMPパレット(*.gpl)|*.gpl</source>
        <translation>GIMP palette (*.gpl)|*.gpl</translation>
    </message>
    <message>
        <source>このファイルは読み込めません。</source>
        <translation>This file cannot be read.</translation>
    </message>
    <message>
        <source>色が一つもないパレットです。パレットは変わりません。</source>
        <translation>The palette has no colours. The palette stays as it is.</translation>
    </message>
    <message>
        <source>色を貼り付け(&amp;V)</source>
        <translation>Paste Colour (&amp;V)</translation>
    </message>
    <message>
        <source>壁紙を読み込むと使えます</source>
        <translation>Load a wallpaper first</translation>
    </message>
    <message>
        <source>壁紙から色を取る(&amp;G)</source>
        <translation>Colours from Wallpaper (&amp;G)</translation>
    </message>
    <message>
        <source>壁紙から配色</source>
        <translation>Scheme from Wallpaper</translation>
    </message>
    <message>
        <source>壁紙から色を取る</source>
        <translation>Colours from Wallpaper</translation>
    </message>
    <message>
        <source>この壁紙の上では、%1 に届かない組み合わせが残ります。</source>
        <translation>Over this wallpaper some pairs still fall short of %1.</translation>
    </message>
    <message>
        <source>Pigmoraｶﾗｰｾｯﾄ(*.pcs)|*.pcs</source>
        <translation>Pigmora colour set (*.pcs)|*.pcs</translation>
    </message>
    <message>
        <source>Pigmoraｶﾗｰﾊﾟﾚｯﾄ(*.pcp)|*.pcp</source>
        <translation>Pigmora palette (*.pcp)|*.pcp</translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰｾｯﾄ保存</source>
        <translation>Pigmora Save Colour Set</translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰｾｯﾄ読込</source>
        <translation>Pigmora Load Colour Set</translation>
    </message>
    <message>
        <source>Pigmora用のカラーセットファイルではありません。</source>
        <translation>This is not a Pigmora colour set file.</translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰｾｯﾄﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ</source>
        <translation>Pigmora Colour Set Error</translation>
    </message>
    <message>
        <source>カラーセットの読み込み</source>
        <translation>Load Colour Set</translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰﾊﾟﾚｯﾄ保存</source>
        <translation>Pigmora Save Palette</translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰﾊﾟﾚｯﾄ読込</source>
        <translation>Pigmora Load Palette</translation>
    </message>
    <message>
        <source>Pigmora用のカラーパレットファイルではありません。</source>
        <translation>This is not a Pigmora palette file.</translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰﾊﾟﾚｯﾄﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ</source>
        <translation>Pigmora Palette Error</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>色の変更</source>
        <translation>Colour Change</translation>
    </message>
    <message>
        <source>色覚シミュレーションの切り替え</source>
        <translation>Switch Colour Vision Simulation</translation>
    </message>
    <message>
        <source>色覚シミュレーション：%1</source>
        <translation>Colour vision: %1</translation>
    </message>
    <message>
        <source>壁紙ﾌｧｲﾙｵｰﾌﾟﾝ</source>
        <translation>Open Wallpaper</translation>
    </message>
    <message>
        <source>ﾎｰﾑﾍﾟｰｼﾞ用|*.jpg;*.gif|ﾋﾞｯﾄﾏｯﾌﾟ(*.BMP)|*.BMP|全てのﾌｧｲﾙ|*.*</source>
        <translation>Web pictures|*.jpg;*.gif|Bitmaps (*.BMP)|*.BMP|All files|*.*</translation>
    </message>
    <message>
        <source>このプログラムでは扱えない画像です。</source>
        <translation>Pigmora cannot use this picture.</translation>
    </message>
    <message>
        <source>Pigmora 壁紙ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ</source>
        <translation>Pigmora Wallpaper Error</translation>
    </message>
    <message>
        <source>ライト／ダーク切り替え</source>
        <translation>Switch Light/Dark</translation>
    </message>
    <message>
        <source>ファイルのダーク配色が壊れていたため、ダーク配色は読み込みませんでした。ライト配色だけを読み込みました。</source>
        <translation>The dark variant in the file was damaged and was not loaded. Only the light scheme was loaded.</translation>
    </message>
    <message>
        <source>ダーク配色を作る</source>
        <translation>Make Dark Variant</translation>
    </message>
    <message>
        <source>ライト</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>ダーク</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>ダーク配色の作成</source>
        <translation>Make Dark Variant</translation>
    </message>
    <message>
        <source>%1配色のすべての組み合わせを %2 にする色は見つかりませんでした。明るさを反転しただけの配色です。配色チェックで確かめてください。</source>
        <translation>No colours bring every pair of the %1 variant to %2. It is the scheme with its lightness mirrored; see the contrast check.</translation>
    </message>
    <message>
        <source>ダーク配色はまだありません。右クリックメニューの「ダーク配色を作る」（Ctrl+Shift+D）で、いまの配色から作れます。</source>
        <translation>There is no dark variant yet. Make one from the current scheme with "Make Dark Variant" in the right-click menu (Ctrl+Shift+D).</translation>
    </message>
    <message>
        <source>表示中の配色：%1</source>
        <translation>Scheme shown: %1</translation>
    </message>
</context>
<context>
    <name>pigmora::TSchemeProposal</name>
    <message>
        <source>本文</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>リンク</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>既読リンク</source>
        <translation>Visited link</translation>
    </message>
    <message>
        <source>アクティブリンク</source>
        <translation>Active link</translation>
    </message>
    <message>
        <source>セル背景</source>
        <translation>Cell background</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>壁紙から配色</source>
        <translation>Scheme from Wallpaper</translation>
    </message>
    <message>
        <source>今の配色</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>壁紙からの配色</source>
        <translation>From wallpaper</translation>
    </message>
    <message>
        <source>%1 今</source>
        <translation>%1 current</translation>
    </message>
    <message>
        <source>%1 提案</source>
        <translation>%1 proposed</translation>
    </message>
</context>
<context>
    <name>pigmora::TScreenPicker</name>
    <message>
        <source>Pigmora スポイト</source>
        <translation>Pigmora Pick from Screen</translation>
    </message>
    <message>
        <source>スポイト</source>
        <translation>Pick from Screen</translation>
    </message>
    <message>
        <source>この環境では画面の色を読み取れません。
X11 のデスクトップか、色の取得ができるデスクトップポータル（xdg-desktop-portal）が必要です。</source>
        <translation>The screen cannot be read here.
It needs an X11 desktop or a desktop portal that picks colours (xdg-desktop-portal).</translation>
    </message>
    <message>
        <source>画面を読み取れませんでした。</source>
        <translation>Could not read the screen.</translation>
    </message>
</context>
<context>
    <name>pigmora::TSetting</name>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>設定の項目</source>
        <translation>Settings pages</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>表示文字を設定してください。</source>
        <translation>Set the preview captions.</translation>
    </message>
    <message>
        <source>・Ｔｅｘｔ文字(&amp;T)</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>・Ｌｉｎｋ文字(&amp;L)</source>
        <translation>&amp;Link</translation>
    </message>
    <message>
        <source>・ＶＬｉｎｋ文字(&amp;V)</source>
        <translation>&amp;Visited link</translation>
    </message>
    <message>
        <source>・ＡＬｉｎｋ文字(&amp;A)</source>
        <translation>&amp;Active link</translation>
    </message>
    <message>
        <source>Ｓｕｓｉｅ</source>
        <translation>Susie</translation>
    </message>
    <message>
        <source>Ｓｕｓｉｅプラグインファイルの場所(&amp;S)</source>
        <translation>&amp;Susie plug-in folder</translation>
    </message>
    <message>
        <source>参 照(&amp;F)</source>
        <translation>&amp;Browse</translation>
    </message>
    <message>
        <source>※再起動後に有効となります。</source>
        <translation>* Takes effect after a restart.</translation>
    </message>
    <message>
        <source>差し込み記号（T 文字・L リンク・V 既読・A アクティブ・S セル背景・W 背景）
%TR %TG %TB：赤・緑・青（16進 2 桁。o を付けると 10進、x で小文字）
%TC：6 桁の 16 進数&#x3000;%TCa：10進の色番号
CSS の形：%{T:hex} %{T:rgb} %{T:hsl} %{T:hwb}
&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;%{T:oklch} %{T:oklab} %{T:lab} %{T:lch}
例：color: %{L:oklch}; → color: oklch(42.9% 0.2973 264.05);</source>
        <translation>Placeholders (T text, L link, V visited, A active, S cell bg, W background)
%TR %TG %TB: red, green, blue (2 hex digits; o for decimal, x for lower case)
%TC: 6 hex digits   %TCa: decimal colour number
CSS forms: %{T:hex} %{T:rgb} %{T:hsl} %{T:hwb}
           %{T:oklch} %{T:oklab} %{T:lab} %{T:lch}
Example: color: %{L:oklch}; → color: oklch(42.9% 0.2973 264.05);</translation>
    </message>
    <message>
        <source>・Text文字(&amp;T)</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>・Link文字(&amp;L)</source>
        <translation>&amp;Link</translation>
    </message>
    <message>
        <source>・VLink文字(&amp;V)</source>
        <translation>&amp;Visited</translation>
    </message>
    <message>
        <source>・ALink文字(&amp;A)</source>
        <translation>&amp;Active</translation>
    </message>
    <message>
        <source>・セル背景(&amp;S)</source>
        <translation>Cell bg (&amp;S)</translation>
    </message>
    <message>
        <source>・背景(&amp;W)</source>
        <translation>Background (&amp;W)</translation>
    </message>
    <message>
        <source>・拡張１(&amp;1)</source>
        <translation>Extra &amp;1</translation>
    </message>
    <message>
        <source>・拡張２(&amp;2)</source>
        <translation>Extra &amp;2</translation>
    </message>
    <message>
        <source>・拡張３(&amp;3)</source>
        <translation>Extra &amp;3</translation>
    </message>
    <message>
        <source>コピーする文字列を設定してください。</source>
        <translation>Set the texts to copy.</translation>
    </message>
    <message>
        <source>コピー１</source>
        <translation>Copy 1</translation>
    </message>
    <message>
        <source>コピー２</source>
        <translation>Copy 2</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>終了時に確認ダイアログを表示する</source>
        <translation>Ask before exiting</translation>
    </message>
</context>
<context>
    <name>pigmora::TSpiload</name>
    <message>
        <source>%1 を読み込めません（%2）</source>
        <translation>Cannot read %1 (%2)</translation>
    </message>
</context>
</TS>
