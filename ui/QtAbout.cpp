/*
 * Builds the about box in its constructor: two link lines, a rule, and a quotation with its
 * source, all in one group above an Ok button. The link lines are QtLinkLabels whose markup comes
 * from one helper. Nothing is kept in members, since the widgets belong to their Qt parents and go
 * with the dialog.
 */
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
const char *const AuthorAddress = "https://example.org/rivoline";
const char *const PublicationAddress = "https://doi.org/10.1063/1.1747243";

// A translation may hold characters that rich text reads as markup.
QString link(const char *address, const QString &text)
{
    // The two-argument arg fills both places in one pass, so a percent sign in the address or the
    // text is not taken for a placeholder.
    return QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(QString::fromLatin1(address), text.toHtmlEscaped());
}
} // namespace

QtAbout::QtAbout(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(tr("About"));

    auto *group = new QGroupBox(QLatin1Char(' ') + QCoreApplication::applicationName()
                                        + QLatin1Char(' '),
                                this);

    auto *author = new QtLinkLabel(group);
    author->setText(link(AuthorAddress, tr("Rivoline, made by its developers")));
    author->setAlignment(Qt::AlignCenter);
    QFont bold = author->font();
    bold.setWeight(QFont::Bold);
    author->setFont(bold);
    author->setTextFormat(Qt::RichText);
    // These flags include keyboard access to links, which also lets the label take the focus.
    author->setTextInteractionFlags(Qt::TextBrowserInteraction);
    author->setOpenExternalLinks(true);

    auto *publication = new QtLinkLabel(group);
    publication->setAlignment(Qt::AlignCenter);
    //: A research article's author and title, usually cited as published
    publication->setText(
            link(PublicationAddress, tr("P. J. Flory: The Configuration of Real Polymer Chains")));
    publication->setTextFormat(Qt::RichText);
    publication->setTextInteractionFlags(Qt::TextBrowserInteraction);
    publication->setOpenExternalLinks(true);

    // Made as the dialog's child, but adding it to the group's layout below moves it into the
    // group.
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

    //: The quotation's author and the novel's title as published in the language
    auto *source = new QLabel(tr("(William Gibson, Neuromancer)"), group);
    source->setAlignment(Qt::AlignCenter);
    source->setFont(italic);

    // No cells are given, so the widgets stack in one column in the order of these calls.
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
    // Closing leaves the dialog's result at rejected; QtSettings, which runs it with exec, does
    // not read the result.
    connect(ok, &QPushButton::clicked, this, &QtAbout::close);

    auto *layout = new QGridLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    // Comes last because the size is worked out from the finished layout, then fixed.
    adjustSize();
    setFixedSize(size());
}

QtAbout::~QtAbout() = default;
