#include "ui/QtSettings.h"

#include "scene/QtRivo.h"
#include "scene/Resources.h"
#include "settings/Warnings.h"
#include "ui/InfoLines.h"
#include "ui/QtAbout.h"
#include "ui/QtLinkLabel.h"
#include "ui/QtPushButtonColor.h"

#ifndef Q_OS_WIN
#include "ui/QtIdleControl.h"
#endif

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QSysInfo>
#include <QThread>
#include <QVBoxLayout>

namespace {
// Goes unescaped into a quoted href and is read as Latin-1, so it must hold no double quote and no
// character outside that set.
const char *const TuneAddress =
        "https://www.youtube.com/results?search_query=Jean-Michel+Jarre+Oxygene+Part+4";
} // namespace

QtSettings::QtSettings(const SettingsStore &store, QtScene::LogSink previewLog, QWidget *parent)
    : QtSettings(store, QString(), std::move(previewLog), parent)
{
}

// The message must not be empty: settingsGroup() takes an empty one to mean that there is a scene,
// and would build the preview.
QtSettings::QtSettings(const SettingsStore &store, const QString &noSceneMessage, QWidget *parent)
    : QtSettings(store, noSceneMessage, QtScene::LogSink(), parent)
{
}

QtSettings::QtSettings(const SettingsStore &store, const QString &noSceneMessage,
                       QtScene::LogSink previewLog, QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint), m_store(store)
{
    setWindowTitle(tr("Settings"));
    setWindowIcon(rivolineIcon());

    QString error;
    m_settings = m_store.load(SceneSettings(), &error);
    if (!error.isEmpty())
        Warnings::print(error);

    QGroupBox *group = settingsGroup(noSceneMessage, std::move(previewLog));
    QLabel *link = tuneLink(group);
    QWidget *buttons = buttonBox();

    auto *layout = new QGridLayout(this);
    layout->addWidget(group);
    layout->addWidget(link, 2, 0, Qt::AlignCenter);
    layout->addWidget(buttons);
#ifndef Q_OS_WIN
    // Only where the session can say when it is idle (Wayland), once the
    // command has said so; elsewhere a screen-saver daemon starts the saver.
    const QString idleCommand = QtIdleControl::commandBesideProgram();
    QtIdleControl::whenOffered(idleCommand, this, [this, layout, link, idleCommand](bool offered) {
        if (!offered)
            return;
        auto *idle = new QtIdleControl(idleCommand, IdleSettings(), AutostartEntry(), this);
        layout->addWidget(idle, 1, 0);
        // Made last, its controls would come last to Tab; their place is
        // above the link, after the control that Tab reaches before it.
        QList<QWidget *> controls;
        for (QWidget *w = idle->nextInFocusChain(); idle->isAncestorOf(w); w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus)
                controls << w;
        }
        QWidget *before = link->previousInFocusChain();
        while (before != link && !(before->focusPolicy() & Qt::TabFocus))
            before = before->previousInFocusChain();
        for (QWidget *control : qAsConst(controls)) {
            QWidget::setTabOrder(before, control);
            before = control;
        }
    });
#endif

    // The size of what is shown, also when the switch appears later.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QtSettings::~QtSettings()
{
    // The dialog has no way left to show a failure, and the host ignores
    // the exit code, so standard error is where it is said.
    QString error;
    if (!m_store.save(m_settings, &error))
        Warnings::print(error);
}

QGroupBox *QtSettings::settingsGroup(const QString &noSceneMessage, QtScene::LogSink previewLog)
{
    auto *group = new QGroupBox(QLatin1Char(' ') + QCoreApplication::applicationName()
                                        + QLatin1Char(' '),
                                this);

    auto *buildLine = new QLabel(group);
    buildLine->setText(buildLineText(buildDate(), QDate::currentDate()));
    auto *systemLine = new QLabel(
            systemLineText(QSysInfo::prettyProductName(), QThread::idealThreadCount()), group);

    QWidget *previewPlace = nullptr;
    if (noSceneMessage.isEmpty()) {
        m_preview = new QtRivo(m_settings, this);
        m_preview->setLogSink(std::move(previewLog));
        //: What assistive technology calls the live picture of the saver.
        m_preview->setAccessibleName(tr("Preview"));
        previewPlace = m_preview;
    } else {
        previewPlace = noScenePanel(noSceneMessage);
    }

    auto *colorLabel = new QLabel(tr("Color:"), group);
    auto *colorButton = new QtPushButtonColor(m_settings.color, group);
    // Labels that name no widget leave their controls named after the group.
    colorLabel->setBuddy(colorButton);
    connect(colorButton, &QtPushButtonColor::colorChanged, this, [this](const QColor &color) {
        m_settings.color = color;
        updatePreview();
    });

    auto *countLabel = new QLabel(tr("Count:"), group);
    auto *countBox = new QSpinBox(group);
    countLabel->setBuddy(countBox);
    countBox->setAlignment(Qt::AlignRight);
    countBox->setRange(SceneSettings::MinCount, SceneSettings::MaxCount);
    // Set before connecting: a stored count outside the range shows clamped
    // but stays the preview's (and the saved) count until the user edits it.
    countBox->setValue(m_settings.count);
    connect(countBox, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int count) {
        m_settings.count = count;
        updatePreview();
    });

    auto *rotateBox = new QCheckBox(tr("Rotate"), group);
    rotateBox->setChecked(m_settings.rotate);
    connect(rotateBox, &QCheckBox::clicked, this, [this](bool checked) {
        m_settings.rotate = checked;
        updatePreview();
    });

    auto *plasmaBox = new QCheckBox(tr("Plasma"), group);
    plasmaBox->setChecked(m_settings.plasma);
    connect(plasmaBox, &QCheckBox::clicked, this, [this](bool checked) {
        m_settings.plasma = checked;
        updatePreview();
    });

    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(buildLine, 0, 0, 1, 2);
    groupLayout->addWidget(systemLine, 1, 0, 1, 2);
    groupLayout->addWidget(previewPlace, 2, 0, 1, 2);
    groupLayout->addWidget(colorLabel, 3, 0);
    groupLayout->addWidget(colorButton, 3, 1);
    groupLayout->addWidget(countLabel, 4, 0);
    groupLayout->addWidget(countBox, 4, 1);
    groupLayout->addWidget(plasmaBox, 5, 0);
    groupLayout->addWidget(rotateBox, 5, 1);
    return group;
}

void QtSettings::updatePreview()
{
    // Without a preview the edit is still in m_settings and will be saved.
    if (!m_preview)
        return;
    // One setter for each change: a new count rebuilds the walkers, and only
    // a new count should.
    const SceneSettings shown = m_preview->settings();
    // `shown` was copied before any setter ran. Ticking Plasma, for example, leaves the other
    // three fields equal, so only setPlasma() is called.
    if (shown.color != m_settings.color)
        m_preview->setColor(m_settings.color);
    if (shown.count != m_settings.count)
        m_preview->setCount(m_settings.count);
    if (shown.plasma != m_settings.plasma)
        m_preview->setPlasma(m_settings.plasma);
    if (shown.rotate != m_settings.rotate)
        m_preview->setRotate(m_settings.rotate);
}

// The layout of the dialog moves the line out of `parent`, the group.
QLabel *QtSettings::tuneLink(QWidget *parent)
{
    auto *link = new QtLinkLabel(parent);
    //: %1 to %4 are musical notes around the words
    const QString tune = tr("%1 %2Recommended tune %3 %4")
                                 .arg(QChar(0x2669))
                                 .arg(QChar(0x266A))
                                 .arg(QChar(0x266B))
                                 .arg(QChar(0x266C));
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(QString::fromLatin1(TuneAddress), tune.toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(true);
    // Its words, not the notes around them.
    link->setAccessibleName(tr("Recommended tune"));
    return link;
}

QWidget *QtSettings::buttonBox()
{
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
    // close() ends a QDialog as rejected, so its result code says nothing about whether Ok was
    // pressed. Saving does not depend on it.
    connect(ok, &QPushButton::clicked, this, &QtSettings::close);
    auto *about = new QPushButton(tr("About..."), buttons);
    about->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(about, &QPushButton::clicked, this, [this] {
        // exec() returns once the box is closed; deleting it then keeps closed boxes from piling
        // up as children of this dialog.
        auto *dialog = new QtAbout(this);
        dialog->exec();
        delete dialog;
    });
    buttons->addButton(about, QDialogButtonBox::NoRole);
    return buttons;
}

QFrame *QtSettings::noScenePanel(const QString &message)
{
    auto *panel = new QFrame(this);
    panel->setAccessibleName(tr("Preview"));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *text = new QLabel(message, panel);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(text);
    // The place the scene would take: its size hint, one and a half by one
    // logical inch, doubled.
    panel->setMinimumSize(QSize(panel->logicalDpiX() * 3 / 2, panel->logicalDpiY()) * 2.0);
    return panel;
}

QDate QtSettings::buildDate() const
{
    // __DATE__ is the day this source file was last compiled, so a build that recompiles only
    // other files leaves it unchanged.
    return parseBuildDate(QStringLiteral(__DATE__));
}
