#include "ui/QtAbout.h"

#include "ui/QtLinkLabel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
const char *const AuthorLink =
        "<a href=\"https://example.org/rivoline\">Rivoline, made by its developers</a>";
const char *const PublicationLink =
        "<a href=\"https://doi.org/10.1063/1.1747243\">"
        "P. J. Flory: The Configuration of Real Polymer Chains</a>";
const char *const QuotationSource = "(William Gibson, Neuromancer)";
} // namespace

QtAbout::QtAbout(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(tr("About"));

    auto *group = new QGroupBox(QLatin1Char(' ') + QCoreApplication::applicationName()
                                        + QLatin1Char(' '),
                                this);

    auto *author = new QtLinkLabel(group);
    author->setText(QString::fromLatin1(AuthorLink));
    author->setAlignment(Qt::AlignCenter);
    QFont bold = author->font();
    bold.setWeight(QFont::Bold);
    author->setFont(bold);
    author->setTextFormat(Qt::RichText);
    author->setTextInteractionFlags(Qt::TextBrowserInteraction);
    author->setOpenExternalLinks(true);

    auto *publication = new QtLinkLabel(group);
    publication->setAlignment(Qt::AlignCenter);
    publication->setText(QString::fromLatin1(PublicationLink));
    publication->setTextFormat(Qt::RichText);
    publication->setTextInteractionFlags(Qt::TextBrowserInteraction);
    publication->setOpenExternalLinks(true);

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto *quotation = new QLabel(
            tr("\"The sky above the port was the color of television, tuned to a dead channel.\""),
            group);
    quotation->setAlignment(Qt::AlignCenter);
    QFont italic = quotation->font();
    italic.setStyle(QFont::StyleItalic);
    quotation->setFont(italic);

    auto *source = new QLabel(QString::fromLatin1(QuotationSource), group);
    source->setAlignment(Qt::AlignCenter);
    source->setFont(italic);

    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(author);
    groupLayout->addWidget(publication);
    groupLayout->addWidget(separator);
    groupLayout->addWidget(quotation);
    groupLayout->addWidget(source);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(ok, &QPushButton::clicked, this, &QtAbout::close);

    auto *layout = new QGridLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    adjustSize();
    setFixedSize(size());
}

QtAbout::~QtAbout() = default;
