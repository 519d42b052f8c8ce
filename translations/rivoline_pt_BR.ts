<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>GraphicsSupport</name>
    <message>
        <location filename="../scene/GraphicsSupport.cpp" line="+98"/>
        <source>This computer&apos;s graphics cannot show the scene here: its OpenGL %1 has no framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), which this preview needs. The screen saver draws the scene without them, more slowly.</source>
        <extracomment>%1 the version of OpenGL found, as &quot;3.1&quot; or &quot;ES 3.2&quot;</extracomment>
        <translation>Os gráficos deste computador não podem mostrar a cena aqui: seu OpenGL %1 não tem framebuffer objects (o OpenGL 3.0 os tem, versões anteriores como extensão), de que esta prévia precisa. O protetor de tela desenha a cena sem eles, mais devagar.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers no OpenGL, the scene needs OpenGL %1. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version of OpenGL needed, as &quot;2.0&quot;</extracomment>
        <translation>Os gráficos deste computador não podem desenhar a cena: eles não oferecem OpenGL, e a cena precisa de OpenGL %1. O protetor de tela mostra uma tela preta em vez disso.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs desktop OpenGL %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;ES 3.2&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Os gráficos deste computador não podem desenhar a cena: eles oferecem OpenGL %1, e a cena precisa de OpenGL para desktop %2. O protetor de tela mostra uma tela preta em vez disso.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This computer&apos;s graphics cannot draw the scene: it offers OpenGL %1, the scene needs %2. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;1.1&quot;; %2 the version needed, as &quot;2.0&quot;</extracomment>
        <translation>Os gráficos deste computador não podem desenhar a cena: eles oferecem OpenGL %1, e a cena precisa de %2. O protetor de tela mostra uma tela preta em vez disso.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This computer&apos;s graphics cannot draw the scene: its OpenGL %1 has no shader programs, which the scene needs. The screen saver shows a black screen instead.</source>
        <extracomment>%1 the version found, as &quot;2.1&quot;</extracomment>
        <translation>Os gráficos deste computador não podem desenhar a cena: seu OpenGL %1 não tem programas de shader, de que a cena precisa. O protetor de tela mostra uma tela preta em vez disso.</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <location filename="../ui/QtAbout.cpp" line="+30"/>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rivoline, made by its developers</source>
        <translation>Rivoline, feito por seus desenvolvedores</translation>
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
        <translation>“O céu sobre o porto tinha a cor de uma televisão sintonizada num canal fora do ar.”</translation>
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
        <translation>&amp;Iniciar o Rivoline após</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>minutes without input</source>
        <translation>minutos sem atividade</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Where no screen-saver daemon runs (a Wayland session), starts Rivoline on every screen after this time without input. The desktop&apos;s own lock still locks, over Rivoline.</source>
        <translation>Onde nenhum serviço de proteção de tela está em execução (uma sessão Wayland), inicia o Rivoline em todas as telas após este tempo sem atividade. O bloqueio da própria área de trabalho continua bloqueando, por cima do Rivoline.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The new time was not kept: %1.</source>
        <translation>O novo tempo não foi salvo: %1.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Not turned on: Rivoline cannot be set to start at login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Não ativado: não é possível configurar o Rivoline para iniciar no login (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Still on: Rivoline would start again at the next login, as %1.</source>
        <extracomment>%1 why, as the system says it</extracomment>
        <translation>Ainda ativado: o Rivoline iniciaria de novo no próximo login (%1).</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 --restart did not start it</source>
        <translation>%1 --restart não o iniciou</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 could not be run</source>
        <translation>Não foi possível executar %1</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Turned on for the next logins, but Rivoline cannot be started now: %1.</source>
        <translation>Ativado para os próximos logins, mas o Rivoline não pode ser iniciado agora: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 --stop did not end it</source>
        <translation>%1 --stop não o encerrou</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Turned off for the next logins, but Rivoline still starts in this session until you log out: %1.</source>
        <translation>Desativado para os próximos logins, mas o Rivoline ainda inicia nesta sessão até você sair: %1.</translation>
    </message>
</context>
<context>
    <name>QtPushButtonColor</name>
    <message>
        <location filename="../ui/QtPushButtonColor.cpp" line="+17"/>
        <location line="+8"/>
        <source>red</source>
        <translation>vermelho</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>orange</source>
        <translation>laranja</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>amarelo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cyan</source>
        <translation>ciano</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>roxo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>black</source>
        <translation>preto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>white</source>
        <translation>branco</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dark grey</source>
        <translation>cinza-escuro</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>light grey</source>
        <translation>cinza-claro</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>grey</source>
        <translation>cinza</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>greyish %1</source>
        <extracomment>A colour of little saturation: %1 is a colour&apos;s name (&quot;greyish blue&quot;).</extracomment>
        <translation>%1 acinzentado</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dark %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;dark blue&quot;).</extracomment>
        <translation>%1 escuro</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>light %1</source>
        <extracomment>%1 is a colour&apos;s name (&quot;light blue&quot;).</extracomment>
        <translation>%1 claro</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>opaque</source>
        <translation>opaco</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>transparent</source>
        <translation>transparente</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1% opaque</source>
        <extracomment>How opaque a colour is; %1 is a number from 1 to 99.</extracomment>
        <translation>%1% opaco</translation>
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
        <translation>Cor: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red %1, green %2, blue %3, alpha %4, of 255</source>
        <extracomment>The colour button&apos;s description for screen readers: the exact colour.</extracomment>
        <translation>Vermelho %1, verde %2, azul %3, alfa %4, de 255</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <location filename="../ui/InfoLines.cpp" line="+39"/>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>The build date&apos;s pattern (QDate::toString): dddd the weekday&apos;s name, d the day, MMMM the month&apos;s name, yyyy the year; text in single quotes stays as it is.</extracomment>
        <translation>dddd, d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built today, %1</source>
        <translation>Compilado hoje, %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Built yesterday, %1</source>
        <translation>Compilado ontem, %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Built on %1, %2 days ago</source>
        <extracomment>%1 the date, %2 a negative number of days: the computer&apos;s clock is set before the build</extracomment>
        <translation>Compilado em %1, há %2 dias</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Built on %1, %n days ago</source>
        <extracomment>%1 the date, %n the days since the build, 2 or more</extracomment>
        <translation>
            <numerusform>Compilado em %1, há %n dia</numerusform>
            <numerusform>Compilado em %1, há %n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Running on %1 using %n threads.</source>
        <extracomment>%1 the operating system&apos;s name and version, %n how many threads the machine runs at once</extracomment>
        <translation>
            <numerusform>Executando em %1 com %n thread.</numerusform>
            <numerusform>Executando em %1 com %n threads.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/QtSettings.cpp" line="+48"/>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <location line="+56"/>
        <location line="+113"/>
        <source>Preview</source>
        <extracomment>What assistive technology calls the live picture of the saver.</extracomment>
        <translation>Pré-visualização</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>Color:</source>
        <translation>Cor:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Count:</source>
        <translation>Quantidade:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rotate</source>
        <translation>Girar</translation>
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
        <translation>%1 %2Música recomendada %3 %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Recommended tune</source>
        <translation>Música recomendada</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>About...</source>
        <translation>Sobre...</translation>
    </message>
</context>
</TS>
