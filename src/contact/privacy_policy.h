#pragma once

#include <QList>
#include <QString>

// The app's privacy policy: fixed text, kept as data so that the screen only lays it out.
namespace PrivacyPolicy {

// One paragraph with the section and sub-section it stands in; empty titles for the
// introduction and for paragraphs directly under a section title.
struct Paragraph {
    const char* section;
    const char* subSection;
    const char* text;
};

QString heading();
QString effectiveDate();
// Every paragraph of the policy in reading order.
const QList<Paragraph>& paragraphs();

// The policy as a reader meets it: a title wherever a new section or sub-section begins, a gap
// between sections.
struct Block {
    enum class Kind { SectionTitle, SubSectionTitle, Text, SectionGap };
    Kind kind;
    QString text;

    bool operator==(const Block& other) const { return kind == other.kind && text == other.text; }
};
QList<Block> blocks(const QList<Paragraph>& paragraphs);

} // namespace PrivacyPolicy
