<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>GraphicsSupport</name>
    <message>
        <location filename="../scene/GraphicsSupport.cpp" line="+98"/>
        <source>This computer&apos;s graphics cannot show the scene here: its OpenGL %1 has no framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview needs. The screen saver draws the scene without them, more slowly.</source>
        <extracomment>%1 the version of OpenGL found, as &quot;3.1&quot; or &quot;ES 3.2&quot;</extracomment>
        <translation>このコンピューターのグラフィックスでは、ここにシーンを表示できません: OpenGL %1 には、このプレビューに必要なフレームバッファーオブジェクトがありません（OpenGL 3.0 には標準で、それより前のバージョンには拡張機能としてあります）。スクリーンセーバーはそれを使わずに、より遅くシーンを描画します。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers no OpenGL, the scene needs OpenGL %1. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version of OpenGL needed, as &quot;2.0&quot;</extracomment>
        <translation>このコンピューターのグラフィックスではシーンを描画できません: OpenGL がありませんが、シーンには OpenGL %1 が必要です。スクリーンセーバーは代わりに黒い画面を表示します。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs desktop OpenGL %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;ES 3.2&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>このコンピューターのグラフィックスではシーンを描画できません: OpenGL %1 しかありませんが、シーンにはデスクトップ版 OpenGL %2 が必要です。スクリーンセーバーは代わりに黒い画面を表示します。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;1.1&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>このコンピューターのグラフィックスではシーンを描画できません: OpenGL %1 しかありませんが、シーンには %2 が必要です。スクリーンセーバーは代わりに黒い画面を表示します。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This computer&apos;s graphics cannot draw the scene: its OpenGL %1 has no shader programs, which the scene needs. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;2.1&quot;</extracomment>
        <translation>このコンピューターのグラフィックスではシーンを描画できません: OpenGL %1 には、シーンに必要なシェーダープログラムがありません。スクリーンセーバーは代わりに黒い画面を表示します。</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <location filename="../ui/QtAbout.cpp" line="+30"/>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rivoline, made by its developers</source>
        <translation>Rivoline、開発者一同による制作</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>P. J. Flory: The Configuration of Real Polymer Chains</source>
        <extracomment>A research article&apos;s author and title, usually cited as published</extracomment>
        <translation>P. J. Flory: The Configuration of Real Polymer Chains</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&quot;The sky above the port was the color of television, tuned to a dead channel.&quot;</source>
        <translation>「港の上の空は、空きチャンネルに合わせたテレビの色だった。」</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(William Gibson, Neuromancer)</source>
        <extracomment>The quotation&apos;s author and the novel&apos;s title as published in the language</extracomment>
        <translation>（ウィリアム・ギブスン『ニューロマンサー』）</translation>
    </message>
</context>
<context>
    <name>QtIdleControl</name>
    <message>
        <location filename="../ui/QtIdleControl.cpp" line="+38"/>
        <source>&amp;Start Rivoline after</source>
        <translation>入力なしで(&amp;S)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>minutes without input</source>
        <translation>分後に Rivoline を起動</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Where no screen-saver daemon runs (a Wayland session), starts Rivoline on every screen after this time without input. The desktop&apos;s own lock still locks, over Rivoline.</source>
        <translation>スクリーンセーバーのデーモンが動いていない環境（Wayland セッション）で、入力がないままこの時間が過ぎると、すべての画面で Rivoline を起動します。デスクトップ自体のロックは、Rivoline の上から引き続き画面をロックします。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The new time was not kept: %1.</source>
        <translation>新しい時間は保存されませんでした: %1。</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Not turned on: Rivoline cannot be set to start at login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>オンにできませんでした: ログイン時に Rivoline が起動するように設定できません（%1）。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Still on: Rivoline would start again at the next login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>オンのままです: 次回のログイン時にも Rivoline が起動します（%1）。</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 --restart did not start it</source>
        <translation>%1 --restart で開始できませんでした</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 could not be run</source>
        <translation>%1 を実行できませんでした</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Turned on for the next logins, but Rivoline cannot be started now: %1.</source>
        <translation>次回以降のログインではオンになりましたが、今は Rivoline を起動できません: %1。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 --stop did not end it</source>
        <translation>%1 --stop で終了できませんでした</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Turned off for the next logins, but Rivoline still starts in this session until you log out: %1.</source>
        <translation>次回以降のログインではオフになりましたが、このセッションではログアウトするまで Rivoline が起動します: %1。</translation>
    </message>
</context>
<context>
    <name>QtPushButtonColor</name>
    <message>
        <location filename="../ui/QtPushButtonColor.cpp" line="+17"/>
        <location line="+8"/>
        <source>red</source>
        <translation>赤</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>緑</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>blue</source>
        <translation>青</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>紫</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>black</source>
        <translation>黒</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>white</source>
        <translation>白</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dark grey</source>
        <translation>濃い灰色</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>light grey</source>
        <translation>薄い灰色</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>grey</source>
        <translation>灰色</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>greyish %1</source>
        <extracomment>A colour of little saturation: %1 is a colour&apos;s name (&quot;greyish blue&quot;).</extracomment>
        <translation>灰色がかった%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dark %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;dark blue&quot;).</extracomment>
        <translation>暗い%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>light %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;light blue&quot;).</extracomment>
        <translation>明るい%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>opaque</source>
        <translation>不透明</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1% opaque</source>
        <extracomment>How opaque a colour is; %1 is a number from 1 to 99.</extracomment>
        <translation>不透明度 %1%</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, %2</source>
        <extracomment>A colour&apos;s name, then how opaque it is (&quot;green, 20% opaque&quot;).</extracomment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Color: %1</source>
        <extracomment>The colour button&apos;s name for screen readers; %1 is the colour in words.</extracomment>
        <translation>色: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red %1, green %2, blue %3, alpha %4, of 255</source>
        <extracomment>The colour button&apos;s description for screen readers: the exact colour.</extracomment>
        <translation>赤 %1、緑 %2、青 %3、アルファ %4（最大 255）</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <location filename="../ui/InfoLines.cpp" line="+39"/>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build date&apos;s pattern (QDate::toString): dddd the weekday&apos;s name, d the day, MMMM the month&apos;s name, yyyy the year; text in single quotes stays as it is.</extracomment>
        <translation>yyyy年M月d日 dddd</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built today, %1</source>
        <translation>本日ビルド、%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built yesterday, %1</source>
        <translation>昨日ビルド、%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Built on %1, %2 days ago</source>
        <extracomment>%1 the date, %2 a negative number of days: the computer&apos;s clock is set before the build</extracomment>
        <translation>%1 にビルド（%2 日前）</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Built on %1, %n days ago</source>
        <extracomment>%1 the date, %n the days since the build, 2 or more</extracomment>
        <translation>
            <numerusform>%1 にビルド（%n 日前）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Running on %1 using %n threads.</source>
        <extracomment>%1 the operating system&apos;s name and version, %n how many threads the machine runs at once</extracomment>
        <translation>
            <numerusform>%1 上で %n スレッドを使用して動作中。</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/QtSettings.cpp" line="+48"/>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <location line="+56"/>
        <location line="+113"/>
        <source>Preview</source>
        <extracomment>What assistive technology calls the live picture of the saver.</extracomment>
        <translation>プレビュー</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>Color:</source>
        <translation>色:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Count:</source>
        <translation>数:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rotate</source>
        <translation>回転</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Plasma</source>
        <translation>プラズマ</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 %2Recommended tune %3 %4</source>
        <extracomment>%1 to %4 are musical notes around the words</extracomment>
        <translation>%1 %2おすすめの曲 %3 %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Recommended tune</source>
        <translation>おすすめの曲</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>About...</source>
        <translation>バージョン情報...</translation>
    </message>
</context>
</TS>
