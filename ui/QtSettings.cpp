#include "ui/QtSettings.h"

#include "scene/QtRivo.h"
#include "ui/InfoLines.h"
#include "ui/QtAbout.h"
#include "ui/QtPushButtonColor.h"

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
const char *const TuneAddress =
        "https://www.youtube.com/results?search_query=Jean-Michel+Jarre+Oxygene+Part+4";
} // namespace

QtSettings::QtSettings(const SettingsStore &store, QWidget *parent)
    : QtSettings(store, QString(), parent)
{
}

QtSettings::QtSettings(const SettingsStore &store, const QString &noSceneMessage, QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint), m_store(store)
{
    setWindowTitle(tr("Settings"));

    auto *group = new QGroupBox(QLatin1Char(' ') + QCoreApplication::applicationName()
                                        + QLatin1Char(' '),
                                this);

    auto *buildLine = new QLabel(group);
    buildLine->setText(buildLineText(buildDate(), QDate::currentDate()));
    auto *systemLine = new QLabel(
            systemLineText(QSysInfo::prettyProductName(), QThread::idealThreadCount()), group);

    QString error;
    const SceneSettings initial = m_store.load(SceneSettings(), &error);
    if (!error.isEmpty())
        SettingsStore::warn(error);
    QWidget *previewPlace = nullptr;
    if (noSceneMessage.isEmpty()) {
        m_preview = new QtRivo(initial, this);
        m_preview->setLogSink([store](const QString &text) { store.writeLog(text); });
        previewPlace = m_preview;
    } else {
        m_settings = initial;
        previewPlace = noScenePanel(noSceneMessage);
    }

    auto *colorLabel = new QLabel(QStringLiteral("Color:"), group);
    auto *colorButton = new QtPushButtonColor(initial.color, group);
    connect(colorButton, &QtPushButtonColor::colorChanged, this, [this](const QColor &color) {
        if (m_preview)
            m_preview->setColor(color);
        else
            m_settings.color = color;
    });

    auto *countLabel = new QLabel(QStringLiteral("Count:"), group);
    auto *countBox = new QSpinBox(group);
    countBox->setAlignment(Qt::AlignRight);
    countBox->setRange(SceneSettings::MinCount, SceneSettings::MaxCount);
    // Set before connecting: a stored count outside the range shows clamped
    // but stays the preview's (and the saved) count until the user edits it.
    countBox->setValue(initial.count);
    connect(countBox, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int count) {
        if (m_preview)
            m_preview->setCount(count);
        else
            m_settings.count = count;
    });

    auto *rotateBox = new QCheckBox(QStringLiteral("Rotate"), group);
    rotateBox->setChecked(initial.rotate);
    connect(rotateBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_preview)
            m_preview->setRotate(checked);
        else
            m_settings.rotate = checked;
    });

    auto *plasmaBox = new QCheckBox(QStringLiteral("Plasma"), group);
    plasmaBox->setChecked(initial.plasma);
    connect(plasmaBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_preview)
            m_preview->setPlasma(checked);
        else
            m_settings.plasma = checked;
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

    auto *link = new QLabel(group);
    const QString tune = QStringLiteral("%1 %2Recommended tune %3 %4")
                                 .arg(QChar(0x2669))
                                 .arg(QChar(0x266A))
                                 .arg(QChar(0x266B))
                                 .arg(QChar(0x266C));
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(QString::fromLatin1(TuneAddress), tune));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(true);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(ok, &QPushButton::clicked, this, &QtSettings::close);
    auto *about = new QPushButton(tr("About..."), buttons);
    about->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(about, &QPushButton::clicked, this, [this] {
        auto *dialog = new QtAbout(this);
        dialog->exec();
        delete dialog;
    });
    buttons->addButton(about, QDialogButtonBox::NoRole);

    auto *layout = new QGridLayout(this);
    layout->addWidget(group);
    layout->addWidget(link, 2, 0, Qt::AlignCenter);
    layout->addWidget(buttons);

    adjustSize();
    setFixedSize(size());
}

QtSettings::~QtSettings()
{
    // Read before the widget tree, and with it the preview, goes away. The
    // dialog has no way left to show a failure, and the host ignores the
    // exit code, so standard error is where it is said.
    QString error;
    if (!m_store.save(m_preview ? m_preview->settings() : m_settings, &error))
        SettingsStore::warn(error);
}

QFrame *QtSettings::noScenePanel(const QString &message)
{
    auto *panel = new QFrame(this);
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
    return parseBuildDate(QStringLiteral(__DATE__));
}
