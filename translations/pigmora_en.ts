<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>Model</name>
    <message>
        <source>1型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全色盲</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本文／背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リンク／背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>既読リンク／背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アクティブリンク／背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本文／セル背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リンク／セル背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>既読リンク／セル背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アクティブリンク／セル背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リンク／本文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>既読リンク／本文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アクティブリンク／本文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本文／壁紙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リンク／壁紙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>既読リンク／壁紙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アクティブリンク／壁紙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AA 通常文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AA 大きな文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AAA 通常文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AAA 大きな文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>組み合わせ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コントラスト比</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提案</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMPパレットファイルではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 行目を色の行として読めません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 行目の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 行目など %2 行の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ページ用のフォルダ %1 を作れません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ページ用のフォルダ %1 は、このユーザーだけのフォルダではないので使えません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルが大きすぎて読み込めません（%1 MB まで）。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::DialogParts</name>
    <message>
        <source>キャンセル</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::Help</name>
    <message>
        <source>ヘルプファイルを開くことが出来ませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::PluginPrompt</name>
    <message>
        <source>SUSIEﾌﾟﾗｸﾞｲﾝﾌｧｲﾙのあるﾃﾞｨﾚｸﾄﾘを指定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUSIEﾌﾟﾗｸﾞｲﾝ(*.SPI)|*.SPI</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::Prompts</name>
    <message>
        <source>はい(&amp;Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::ScreenReader</name>
    <message>
        <source>デスクトップの色の取得が途中で終わりました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デスクトップが色を返しませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>セッションバスにつながりません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デスクトップに色の取得を頼めませんでした。
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TAbout</name>
    <message>
        <source>バージョン情報</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>イメージキャラクター</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ホームページ作成支援&#x3000;色指定ツール</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｐｉｇｍｏｒａ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora プロジェクト&#x3000;フリーソフトウェア</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>イメージキャラクター「ピグモ」
絵：Pigmora プロジェクト</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TCodeInput</name>
    <message>
        <source>CSS の色を入力してください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色の名前ではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># のあとは 3、4、6、8 桁の 16 進数です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色を表す関数ではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>関数名と ( の間に空白は入れられません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color() の色空間が分かりません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ここには使えない値です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>値が足りません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>値が多すぎます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カンマ区切りと空白区切りが混ざっています</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「)」で閉じていません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色のあとに余分な文字があります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（%1 文字目）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カラーコード入力</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＲＧＢ形式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｒ：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｇ：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｂ：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＨＴＭＬ形式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>＃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定義色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＶＢ形式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＣＳＳ形式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＣＳＳ形式の色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み取った色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＣＳＳ形式の注意</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＲＧＢ形式の R（赤）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＲＧＢ形式の G（緑）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＲＧＢ形式の B（青）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＨＴＭＬ形式のカラーコード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＶＢ形式のカラーコード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＨＴＭＬ形式の ＃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み取れません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み取った色：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sRGB の外の色 color(srgb %1 %2 %3) を、色相と明るさを保って %4 にしました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不透明度 %1 は使わず、不透明な色として読みました。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TColorPallet</name>
    <message>
        <source>選択中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パレット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>張り付け(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16 色のパレット。コピーで作業色を選択中の色に入れ、張り付けで選択中の色を作業色にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMPパレットを書き出す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMPパレットを読み込む</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パレット %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TColourSpaceEditor</name>
    <message>
        <source>色空間エディタ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>明度 L(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>明度 L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>彩度 C(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>彩度 C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相 H(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相 H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>彩度 S(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>彩度 S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>輝度 L(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>輝度 L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色空間(&amp;M)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色空間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作業色の見本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作業色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指定した色の見本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指定した色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この明度と色相で sRGB に収まる彩度 C の上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指定した色は sRGB の外にあるため、色相と明度を保ったまま sRGB に収めた色を作業色にしました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スライダーと数値は作業色（選択している対象の色）です。彩度 C のつまみの溝は、その明度と色相で sRGB に収まる範囲を色で、外を斜線で示します。外の値は色相と明度を保ったまま sRGB に収めて使います。Esc で閉じます。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OKLCH の%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSL の%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 の値</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TContrastCheck</name>
    <message>
        <source>対象外</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不合格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1、%2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配色チェック</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配色チェックの表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コントラスト比は WCAG 2.2 の式による比（小数第 3 位以下は切り捨て）、Lc は APCA の明度コントラストです。リンク／本文の行は、下線のないリンクが本文と 3:1 以上離れているかを示します（下線付きのリンクには当てはまりません）。Ctrl+C で表をタブ区切りの文字としてコピーします。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙の行は、プレビューに見えている壁紙（%1×%2 ピクセル）のうち、その文字が最も読みにくい点との比です。位置はプレビューの左上から数えています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下線のないリンクは、本文と 3:1 以上のコントラスト比が必要です。四つの判定はどれも 3:1 に届くかどうかです。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下線のあるリンクは色に頼らず本文と見分けられるので、本文との 3:1 の基準は当てはまりません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（%1, %2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（%2 %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>88.88（全色盲 88.88）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFFFFF（888, 888）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リンク</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>既読リンク</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アクティブリンク</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>セル背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提案の適用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配色全体の修正</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配色全体を直す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提案の基準：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配色全体を直す(&amp;F)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提案を適用(&amp;A)	Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この色相にはなし</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（他の行を保つ色）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（他の行が不合格に）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景 888888（他の行が不合格に）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この行は %1 に届いています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙の見えている部分には明るい点も暗い点もあり、文字を黒にしても白にしても、すべての点と %1 に届きません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前景 %1 と背景 %2 はどちらも中ほどの明るさで、どちらを黒にしても白にしても %3 に届きません。この色相で届く色はありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>見えている壁紙のどの点とも %1 以上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1を %2 から %3 にすると %4 になります（色差 ΔE %5）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最も近い色 %1 では %2 が不合格になるため、他の行も合格のままにする色です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ただし %1 が不合格になります。他の行をすべて保つ色はこの色相にはありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter かダブルクリックで適用します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべての行を %1 に合格させる配色は見つかりませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべての行が %1 に合格しています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべての行を %1 に合格させるには、次の色を変えます。

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1&#x3000;%2 → %3（ΔE %4）
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
変える色 %1 個、色差の合計 ΔE %2。
この配色にしますか？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TCopy</name>
    <message>
        <source>クリップボードへのコピー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コピーする文字列を確認してください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コピーする文字列</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TDefColor</name>
    <message>
        <source>定義色選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色見本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾌﾞﾗｳｻﾞｾｰﾌｶﾗｰ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カラー名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択した色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択した色のコード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択した色の見本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定義色の一覧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カラーチャート表示処理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora プログラム論理矛盾</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TMainForm</name>
    <message>
        <source>R（赤）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G（緑）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B（青）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｔｅｘｔ文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｌｉｎｋ文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＶＬｉｎｋ文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＡＬｉｎｋ文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ページの見本。背景色または壁紙の上に、文字とリンクの見本を表示します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プレビューのページ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色の選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作業色の %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表&#x3000;示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10進</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16進</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文&#x3000;字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>再描画</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パレット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読&#x3000;込</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保&#x3000;存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｶﾗｰｾｯﾄ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パレットの表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パレットの読込</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パレットの保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｶﾗｰｾｯﾄの読込</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｶﾗｰｾｯﾄの保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10進で表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16進で表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コピー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｒ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｇ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｂ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＴＥＸＴ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LINK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VLINK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALINK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｾﾙ背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 を選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 をコピー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 の %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LINK：下線</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｾﾙ背景：透明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拡張１</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拡張２</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拡張３</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙ﾌｧｲﾙ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙ﾌｧｲﾙ名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このプログラムを終了しますか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>確認</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora ブラウザで確認</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ブラウザで確認</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ブラウザで確認するページを書き込めません。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ブラウザでページを開けません。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スポイト(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配色チェック(&amp;K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スポイト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スライダー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色の設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パレットの色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カラーコード入力</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>クリップボードの文字は色ではありません。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora 色の貼り付け</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色の貼り付け</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色空間エディタ(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定ファイルの書込に失敗しました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMPパレットを書き出す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMPパレットを読み込む</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMPパレット(*.gpl)|*.gpl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このファイルは読み込めません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色が一つもないパレットです。パレットは変わりません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色を貼り付け(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙を読み込むと使えます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙から色を取る(&amp;G)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙から配色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙から色を取る</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この壁紙の上では、%1 に届かない組み合わせが残ります。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmoraｶﾗｰｾｯﾄ(*.pcs)|*.pcs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmoraｶﾗｰﾊﾟﾚｯﾄ(*.pcp)|*.pcp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰｾｯﾄ保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰｾｯﾄ読込</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora用のカラーセットファイルではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰｾｯﾄﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カラーセットの読み込み</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰﾊﾟﾚｯﾄ保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰﾊﾟﾚｯﾄ読込</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora用のカラーパレットファイルではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora ｶﾗｰﾊﾟﾚｯﾄﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色の変更</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色覚シミュレーションの切り替え</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色覚シミュレーション：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙ﾌｧｲﾙｵｰﾌﾟﾝ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾎｰﾑﾍﾟｰｼﾞ用|*.jpg;*.gif|ﾋﾞｯﾄﾏｯﾌﾟ(*.BMP)|*.BMP|全てのﾌｧｲﾙ|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このプログラムでは扱えない画像です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pigmora 壁紙ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TSchemeProposal</name>
    <message>
        <source>本文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リンク</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>既読リンク</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アクティブリンク</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>セル背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙から配色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>今の配色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>壁紙からの配色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 今</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 提案</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TScreenPicker</name>
    <message>
        <source>Pigmora スポイト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スポイト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この環境では画面の色を読み取れません。
X11 のデスクトップか、色の取得ができるデスクトップポータル（xdg-desktop-portal）が必要です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面を読み取れませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TSetting</name>
    <message>
        <source>設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定の項目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示文字を設定してください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・Ｔｅｘｔ文字(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・Ｌｉｎｋ文字(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・ＶＬｉｎｋ文字(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・ＡＬｉｎｋ文字(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｓｕｓｉｅ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ｓｕｓｉｅプラグインファイルの場所(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参 照(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>※再起動後に有効となります。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差し込み記号（T 文字・L リンク・V 既読・A アクティブ・S セル背景・W 背景）
%TR %TG %TB：赤・緑・青（16進 2 桁。o を付けると 10進、x で小文字）
%TC：6 桁の 16 進数&#x3000;%TCa：10進の色番号
CSS の形：%{T:hex} %{T:rgb} %{T:hsl} %{T:hwb}
&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;%{T:oklch} %{T:oklab} %{T:lab} %{T:lch}
例：color: %{L:oklch}; → color: oklch(42.9% 0.2973 264.05);</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・Text文字(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・Link文字(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・VLink文字(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・ALink文字(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・セル背景(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・背景(&amp;W)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・拡張１(&amp;1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・拡張２(&amp;2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・拡張３(&amp;3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コピーする文字列を設定してください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コピー１</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コピー２</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>その他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終了時に確認ダイアログを表示する</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pigmora::TSpiload</name>
    <message>
        <source>%1 を読み込めません（%2）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
