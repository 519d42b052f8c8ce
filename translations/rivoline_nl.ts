<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>GraphicsSupport</name>
    <message>
        <location filename="../scene/GraphicsSupport.cpp" line="+98"/>
        <source>This computer&apos;s graphics cannot show the scene here: its OpenGL %1 has no framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview needs. The screen saver draws the scene without them, more slowly.</source>
        <extracomment>%1 the version of OpenGL found, as &quot;3.1&quot; or &quot;ES 3.2&quot;</extracomment>
        <translation>De grafische kaart van deze computer kan de scène hier niet tonen: haar OpenGL %1 heeft geen framebufferobjecten (OpenGL 3.0 heeft ze, eerdere versies als extensie), die deze voorvertoning nodig heeft. De schermbeveiliging tekent de scène zonder, langzamer.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers no OpenGL, the scene needs OpenGL %1. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version of OpenGL needed, as &quot;2.0&quot;</extracomment>
        <translation>De grafische kaart van deze computer kan de scène niet tekenen: ze biedt geen OpenGL, de scène heeft OpenGL %1 nodig. De schermbeveiliging toont in plaats daarvan een zwart scherm.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs desktop OpenGL %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;ES 3.2&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>De grafische kaart van deze computer kan de scène niet tekenen: ze biedt OpenGL %1, de scène heeft desktop-OpenGL %2 nodig. De schermbeveiliging toont in plaats daarvan een zwart scherm.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;1.1&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>De grafische kaart van deze computer kan de scène niet tekenen: ze biedt OpenGL %1, de scène heeft %2 nodig. De schermbeveiliging toont in plaats daarvan een zwart scherm.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This computer&apos;s graphics cannot draw the scene: its OpenGL %1 has no shader programs, which the scene needs. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;2.1&quot;</extracomment>
        <translation>De grafische kaart van deze computer kan de scène niet tekenen: haar OpenGL %1 heeft geen shaderprogramma’s, die de scène nodig heeft. De schermbeveiliging toont in plaats daarvan een zwart scherm.</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <location filename="../ui/QtAbout.cpp" line="+30"/>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rivoline, made by its developers</source>
        <translation>Rivoline, gemaakt door zijn ontwikkelaars</translation>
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
        <translation>‘De lucht boven de haven had de kleur van een televisie, afgestemd op een dood kanaal.’</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(William Gibson, Neuromancer)</source>
        <extracomment>The quotation&apos;s author and the novel&apos;s title as published in the language</extracomment>
        <translation>(William Gibson, Neuromancer)</translation>
    </message>
</context>
<context>
    <name>QtIdleControl</name>
    <message>
        <location filename="../ui/QtIdleControl.cpp" line="+38"/>
        <source>&amp;Start Rivoline after</source>
        <translation>Rivoline &amp;starten na</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>minutes without input</source>
        <translation>minuten zonder invoer</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Where no screen-saver daemon runs (a Wayland session), starts Rivoline on every screen after this time without input. The desktop&apos;s own lock still locks, over Rivoline.</source>
        <translation>Waar geen schermbeveiligingsdienst draait (een Wayland-sessie), start dit Rivoline op elk scherm na deze tijd zonder invoer. De eigen vergrendeling van het bureaublad vergrendelt nog steeds, over Rivoline heen.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The new time was not kept: %1.</source>
        <translation>De nieuwe tijd is niet bewaard: %1.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Not turned on: Rivoline cannot be set to start at login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Niet ingeschakeld: Rivoline kan niet worden ingesteld om bij het aanmelden te starten (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Still on: Rivoline would start again at the next login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Nog ingeschakeld: Rivoline zou bij de volgende aanmelding weer starten (%1).</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 --restart did not start it</source>
        <translation>%1 --restart heeft het niet gestart</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 could not be run</source>
        <translation>%1 kon niet worden uitgevoerd</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Turned on for the next logins, but Rivoline cannot be started now: %1.</source>
        <translation>Ingeschakeld voor de volgende aanmeldingen, maar Rivoline kan nu niet worden gestart: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 --stop did not end it</source>
        <translation>%1 --stop heeft het niet beëindigd</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Turned off for the next logins, but Rivoline still starts in this session until you log out: %1.</source>
        <translation>Uitgeschakeld voor de volgende aanmeldingen, maar Rivoline start in deze sessie nog tot u zich afmeldt: %1.</translation>
    </message>
</context>
<context>
    <name>QtPushButtonColor</name>
    <message>
        <location filename="../ui/QtPushButtonColor.cpp" line="+17"/>
        <location line="+8"/>
        <source>red</source>
        <translation>rood</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>orange</source>
        <translation>oranje</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>geel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>groen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cyan</source>
        <translation>cyaan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>blue</source>
        <translation>blauw</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>paars</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>black</source>
        <translation>zwart</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>white</source>
        <translation>wit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dark grey</source>
        <translation>donkergrijs</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>light grey</source>
        <translation>lichtgrijs</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>grey</source>
        <translation>grijs</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>greyish %1</source>
        <extracomment>A colour of little saturation: %1 is a colour&apos;s name (&quot;greyish blue&quot;).</extracomment>
        <translation>grijzig %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dark %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;dark blue&quot;).</extracomment>
        <translation>donker%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>light %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;light blue&quot;).</extracomment>
        <translation>licht%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>opaque</source>
        <translation>dekkend</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>transparent</source>
        <translation>doorzichtig</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1% opaque</source>
        <extracomment>How opaque a colour is; %1 is a number from 1 to 99.</extracomment>
        <translation>%1% dekkend</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, %2</source>
        <extracomment>A colour&apos;s name, then how opaque it is (&quot;green, 20% opaque&quot;).</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Color: %1</source>
        <extracomment>The colour button&apos;s name for screen readers; %1 is the colour in words.</extracomment>
        <translation>Kleur: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red %1, green %2, blue %3, alpha %4, of 255</source>
        <extracomment>The colour button&apos;s description for screen readers: the exact colour.</extracomment>
        <translation>Rood %1, groen %2, blauw %3, alfa %4, van 255</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <location filename="../ui/InfoLines.cpp" line="+39"/>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build date&apos;s pattern (QDate::toString): dddd the weekday&apos;s name, d the day, MMMM the month&apos;s name, yyyy the year; text in single quotes stays as it is.</extracomment>
        <translation>dddd d MMMM yyyy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built today, %1</source>
        <translation>Vandaag gebouwd, %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built yesterday, %1</source>
        <translation>Gisteren gebouwd, %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Built on %1, %2 days ago</source>
        <extracomment>%1 the date, %2 a negative number of days: the computer&apos;s clock is set before the build</extracomment>
        <translation>Gebouwd op %1, %2 dagen geleden</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Built on %1, %n days ago</source>
        <extracomment>%1 the date, %n the days since the build, 2 or more</extracomment>
        <translation>
            <numerusform>Gebouwd op %1, %n dag geleden</numerusform>
            <numerusform>Gebouwd op %1, %n dagen geleden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Running on %1 using %n threads.</source>
        <extracomment>%1 the operating system&apos;s name and version, %n how many threads the machine runs at once</extracomment>
        <translation>
            <numerusform>Draait op %1 met %n thread.</numerusform>
            <numerusform>Draait op %1 met %n threads.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/QtSettings.cpp" line="+48"/>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <location line="+56"/>
        <location line="+113"/>
        <source>Preview</source>
        <extracomment>What assistive technology calls the live picture of the saver.</extracomment>
        <translation>Voorbeeld</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>Color:</source>
        <translation>Kleur:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Count:</source>
        <translation>Aantal:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rotate</source>
        <translation>Draaien</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Plasma</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 %2Recommended tune %3 %4</source>
        <extracomment>%1 to %4 are musical notes around the words</extracomment>
        <translation>%1 %2Aanbevolen muziek %3 %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Recommended tune</source>
        <translation>Aanbevolen muziek</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>About...</source>
        <translation>Over...</translation>
    </message>
</context>
</TS>
