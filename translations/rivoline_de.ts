<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>GraphicsSupport</name>
    <message>
        <location filename="../scene/GraphicsSupport.cpp" line="+98"/>
        <source>This computer&apos;s graphics cannot show the scene here: its OpenGL %1 has no framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview needs. The screen saver draws the scene without them, more slowly.</source>
        <extracomment>%1 the version of OpenGL found, as &quot;3.1&quot; or &quot;ES 3.2&quot;</extracomment>
        <translation>Die Grafik dieses Computers kann die Szene hier nicht zeigen: ihr OpenGL %1 hat keine Framebuffer-Objekte (OpenGL 3.0 hat sie, frühere Versionen als Erweiterung), die diese Vorschau braucht. Der Bildschirmschoner zeichnet die Szene ohne sie, langsamer.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers no OpenGL, the scene needs OpenGL %1. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version of OpenGL needed, as &quot;2.0&quot;</extracomment>
        <translation>Die Grafik dieses Computers kann die Szene nicht zeichnen: sie bietet kein OpenGL, die Szene braucht OpenGL %1. Der Bildschirmschoner zeigt stattdessen einen schwarzen Bildschirm.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs desktop OpenGL %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;ES 3.2&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Die Grafik dieses Computers kann die Szene nicht zeichnen: sie bietet OpenGL %1, die Szene braucht Desktop-OpenGL %2. Der Bildschirmschoner zeigt stattdessen einen schwarzen Bildschirm.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;1.1&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Die Grafik dieses Computers kann die Szene nicht zeichnen: sie bietet OpenGL %1, die Szene braucht %2. Der Bildschirmschoner zeigt stattdessen einen schwarzen Bildschirm.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This computer&apos;s graphics cannot draw the scene: its OpenGL %1 has no shader programs, which the scene needs. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;2.1&quot;</extracomment>
        <translation>Die Grafik dieses Computers kann die Szene nicht zeichnen: ihr OpenGL %1 hat keine Shader-Programme, die die Szene braucht. Der Bildschirmschoner zeigt stattdessen einen schwarzen Bildschirm.</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <location filename="../ui/QtAbout.cpp" line="+30"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rivoline, made by its developers</source>
        <translation>Rivoline, geschaffen von seinen Entwicklern</translation>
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
        <translation>„Der Himmel über dem Hafen hatte die Farbe eines Fernsehers, eingestellt auf einen toten Kanal.“</translation>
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
        <translation>Rivoline &amp;starten nach</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>minutes without input</source>
        <translation>Minuten ohne Eingabe</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Where no screen-saver daemon runs (a Wayland session), starts Rivoline on every screen after this time without input. The desktop&apos;s own lock still locks, over Rivoline.</source>
        <translation>Wo kein Bildschirmschoner-Dienst läuft (in einer Wayland-Sitzung), startet Rivoline nach dieser Zeit ohne Eingabe auf jedem Bildschirm. Die Sperre des Desktops sperrt weiterhin, über Rivoline.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The new time was not kept: %1.</source>
        <translation>Die neue Zeit wurde nicht gespeichert: %1.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Not turned on: Rivoline cannot be set to start at login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Nicht eingeschaltet: Rivoline kann nicht so eingerichtet werden, dass es bei der Anmeldung startet (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Still on: Rivoline would start again at the next login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Weiterhin eingeschaltet: Rivoline würde bei der nächsten Anmeldung wieder starten (%1).</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 --restart did not start it</source>
        <translation>%1 --restart hat es nicht gestartet</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 could not be run</source>
        <translation>%1 konnte nicht ausgeführt werden</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Turned on for the next logins, but Rivoline cannot be started now: %1.</source>
        <translation>Für die nächsten Anmeldungen eingeschaltet, aber Rivoline kann jetzt nicht gestartet werden: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 --stop did not end it</source>
        <translation>%1 --stop hat es nicht beendet</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Turned off for the next logins, but Rivoline still starts in this session until you log out: %1.</source>
        <translation>Für die nächsten Anmeldungen ausgeschaltet, aber Rivoline startet in dieser Sitzung weiter, bis Sie sich abmelden: %1.</translation>
    </message>
</context>
<context>
    <name>QtPushButtonColor</name>
    <message>
        <location filename="../ui/QtPushButtonColor.cpp" line="+17"/>
        <location line="+8"/>
        <source>red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>white</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dark grey</source>
        <translation>Dunkelgrau</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>light grey</source>
        <translation>Hellgrau</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>greyish %1</source>
        <extracomment>A colour of little saturation: %1 is a colour&apos;s name (&quot;greyish blue&quot;).</extracomment>
        <translation>gräuliches %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dark %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;dark blue&quot;).</extracomment>
        <translation>dunkles %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>light %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;light blue&quot;).</extracomment>
        <translation>helles %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>opaque</source>
        <translation>deckend</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>transparent</source>
        <translation>durchsichtig</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1% opaque</source>
        <extracomment>How opaque a colour is; %1 is a number from 1 to 99.</extracomment>
        <translation>%1 % deckend</translation>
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
        <translation>Farbe: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red %1, green %2, blue %3, alpha %4, of 255</source>
        <extracomment>The colour button&apos;s description for screen readers: the exact colour.</extracomment>
        <translation>Rot %1, Grün %2, Blau %3, Alpha %4, von 255</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <location filename="../ui/InfoLines.cpp" line="+39"/>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build date&apos;s pattern (QDate::toString): dddd the weekday&apos;s name, d the day, MMMM the month&apos;s name, yyyy the year; text in single quotes stays as it is.</extracomment>
        <translation>dddd, d. MMMM yyyy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built today, %1</source>
        <translation>Heute erstellt, %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built yesterday, %1</source>
        <translation>Gestern erstellt, %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Built on %1, %2 days ago</source>
        <extracomment>%1 the date, %2 a negative number of days: the computer&apos;s clock is set before the build</extracomment>
        <translation>Erstellt am %1, vor %2 Tagen</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Built on %1, %n days ago</source>
        <extracomment>%1 the date, %n the days since the build, 2 or more</extracomment>
        <translation>
            <numerusform>Erstellt am %1, vor %n Tag</numerusform>
            <numerusform>Erstellt am %1, vor %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Running on %1 using %n threads.</source>
        <extracomment>%1 the operating system&apos;s name and version, %n how many threads the machine runs at once</extracomment>
        <translation>
            <numerusform>Läuft auf %1 mit %n Thread.</numerusform>
            <numerusform>Läuft auf %1 mit %n Threads.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/QtSettings.cpp" line="+48"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location line="+56"/>
        <location line="+113"/>
        <source>Preview</source>
        <extracomment>What assistive technology calls the live picture of the saver.</extracomment>
        <translation>Vorschau</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rotate</source>
        <translation>Drehen</translation>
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
        <translation>%1 %2Empfohlene Musik %3 %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Recommended tune</source>
        <translation>Empfohlene Musik</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
</context>
</TS>
