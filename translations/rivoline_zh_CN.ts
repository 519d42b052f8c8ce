<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>GraphicsSupport</name>
    <message>
        <location filename="../scene/GraphicsSupport.cpp" line="+98"/>
        <source>This computer&apos;s graphics cannot show the scene here: its OpenGL %1 has no framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview needs. The screen saver draws the scene without them, more slowly.</source>
        <extracomment>%1 the version of OpenGL found, as &quot;3.1&quot; or &quot;ES 3.2&quot;</extracomment>
        <translation>这台计算机的图形无法在此显示场景：其 OpenGL %1 没有帧缓冲对象（OpenGL 3.0 自带，更早的版本以扩展提供），而此预览需要它们。屏幕保护程序不用它们也能绘制场景，只是更慢。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers no OpenGL, the scene needs OpenGL %1. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version of OpenGL needed, as &quot;2.0&quot;</extracomment>
        <translation>这台计算机的图形无法绘制场景：它不提供 OpenGL，而场景需要 OpenGL %1。屏幕保护程序会改为显示黑屏。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs desktop OpenGL %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;ES 3.2&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>这台计算机的图形无法绘制场景：它提供 OpenGL %1，而场景需要桌面版 OpenGL %2。屏幕保护程序会改为显示黑屏。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;1.1&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>这台计算机的图形无法绘制场景：它提供 OpenGL %1，而场景需要 %2。屏幕保护程序会改为显示黑屏。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This computer&apos;s graphics cannot draw the scene: its OpenGL %1 has no shader programs, which the scene needs. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;2.1&quot;</extracomment>
        <translation>这台计算机的图形无法绘制场景：其 OpenGL %1 没有场景所需的着色器程序。屏幕保护程序会改为显示黑屏。</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <location filename="../ui/QtAbout.cpp" line="+30"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rivoline, made by its developers</source>
        <translation>Rivoline，由其开发者制作</translation>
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
        <translation>“港口上方的天空是电视机的颜色，调到了一个没有信号的频道。”</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(William Gibson, Neuromancer)</source>
        <extracomment>The quotation&apos;s author and the novel&apos;s title as published in the language</extracomment>
        <translation>（威廉·吉布森，《神经漫游者》）</translation>
    </message>
</context>
<context>
    <name>QtIdleControl</name>
    <message>
        <location filename="../ui/QtIdleControl.cpp" line="+38"/>
        <source>&amp;Start Rivoline after</source>
        <translation>无输入(&amp;S)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>minutes without input</source>
        <translation>分钟后启动 Rivoline</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Where no screen-saver daemon runs (a Wayland session), starts Rivoline on every screen after this time without input. The desktop&apos;s own lock still locks, over Rivoline.</source>
        <translation>在没有屏幕保护程序服务运行的环境中（Wayland 会话），无输入达到此时间后在每个屏幕上启动 Rivoline。桌面自身的锁屏仍会在 Rivoline 之上锁定屏幕。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The new time was not kept: %1.</source>
        <translation>新时间未能保存：%1。</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Not turned on: Rivoline cannot be set to start at login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>未开启：无法将 Rivoline 设置为登录时启动（%1）。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Still on: Rivoline would start again at the next login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>仍然开启：下次登录时 Rivoline 仍会启动（%1）。</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 --restart did not start it</source>
        <translation>%1 --restart 未能启动它</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 could not be run</source>
        <translation>无法运行 %1</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Turned on for the next logins, but Rivoline cannot be started now: %1.</source>
        <translation>已为以后的登录开启，但现在无法启动 Rivoline：%1。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 --stop did not end it</source>
        <translation>%1 --stop 未能结束它</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Turned off for the next logins, but Rivoline still starts in this session until you log out: %1.</source>
        <translation>已为以后的登录关闭，但在本次会话中 Rivoline 仍会启动，直到您注销：%1。</translation>
    </message>
</context>
<context>
    <name>QtPushButtonColor</name>
    <message>
        <location filename="../ui/QtPushButtonColor.cpp" line="+17"/>
        <location line="+8"/>
        <source>red</source>
        <translation>红色</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>orange</source>
        <translation>橙色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>黄色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cyan</source>
        <translation>青色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>紫色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>magenta</source>
        <translation>品红色</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>white</source>
        <translation>白色</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dark grey</source>
        <translation>深灰色</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>light grey</source>
        <translation>浅灰色</translation>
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
        <translation>灰%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dark %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;dark blue&quot;).</extracomment>
        <translation>深%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>light %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;light blue&quot;).</extracomment>
        <translation>浅%1</translation>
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
        <translation>%1，%2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Color: %1</source>
        <extracomment>The colour button&apos;s name for screen readers; %1 is the colour in words.</extracomment>
        <translation>颜色：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red %1, green %2, blue %3, alpha %4, of 255</source>
        <extracomment>The colour button&apos;s description for screen readers: the exact colour.</extracomment>
        <translation>红 %1，绿 %2，蓝 %3，Alpha %4（最大 255）</translation>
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
        <translation>今天构建，%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built yesterday, %1</source>
        <translation>昨天构建，%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Built on %1, %2 days ago</source>
        <extracomment>%1 the date, %2 a negative number of days: the computer&apos;s clock is set before the build</extracomment>
        <translation>构建于 %1，%2 天前</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Built on %1, %n days ago</source>
        <extracomment>%1 the date, %n the days since the build, 2 or more</extracomment>
        <translation>
            <numerusform>构建于 %1，%n 天前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Running on %1 using %n threads.</source>
        <extracomment>%1 the operating system&apos;s name and version, %n how many threads the machine runs at once</extracomment>
        <translation>
            <numerusform>运行于 %1，使用 %n 个线程。</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/QtSettings.cpp" line="+48"/>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+56"/>
        <location line="+113"/>
        <source>Preview</source>
        <extracomment>What assistive technology calls the live picture of the saver.</extracomment>
        <translation>预览</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>Color:</source>
        <translation>颜色：</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Count:</source>
        <translation>数量：</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Plasma</source>
        <translation>等离子</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 %2Recommended tune %3 %4</source>
        <extracomment>%1 to %4 are musical notes around the words</extracomment>
        <translation>%1 %2推荐曲目 %3 %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Recommended tune</source>
        <translation>推荐曲目</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>About...</source>
        <translation>关于...</translation>
    </message>
</context>
</TS>
