#pragma once

#include "platform/byte_window.h"

#include <QString>
#include <QtGlobal>
#include <string>
#include <string_view>
#include <vector>

// One field as it stands in the file: name and value are views into the bytes the reader holds,
// valid until it reads the next record.
struct AdiField {
    std::string_view name;
    std::string_view value;
    // Bytes before the field's '<' in the file.
    qint64 offset = 0;
    // A value that is not valid UTF-8 is Latin-1.
    bool latin1 = false;
};

// One record as read: its place in the file and its fields in file order.
struct AdiRecord {
    // 1 for the first record of the file.
    qint64 number = 0;
    // Bytes before the record's first field.
    qint64 offset = 0;
    std::vector<AdiField> fields;
    // Why the record could not be read whole (a length running past the end of the file or into
    // the next field, a value longer than any field), and where; empty when it was read whole.
    // The fields after the damage are not kept.
    QString damage;
    qint64 damageOffset = 0;
};

// Reads the records of an ADI file one at a time, without copying them: from bytes in memory, or
// from the file itself a piece at a time, so that the memory a file of any size needs is that of
// its longest record.
//
// What it accepts is what programs write, not only what ADIF prescribes: a UTF-8 byte order mark;
// a header ending in <EOH> or none at all (fields met before an <EOH> that precedes every <EOR>
// are the header's); tags and <EOR> in any case; a data-type letter after the length, of any kind;
// CRLF or LF, and any text between fields, which is skipped. Each value is read on its own: UTF-8
// when it is valid UTF-8, else Latin-1, for logs that were written by more than one program.
// Lengths count bytes, as ADIF says; a writer that counted characters is recognised in a UTF-8
// value where the byte count would cut a character in two or leave the rest of the value standing
// before the next tag, and the value is then taken by its characters. A length that runs over a
// tag (a writer that miscounted) ends the value before that tag, so two records never become one;
// one that ends inside something that only starts like a tag damages the record, as does a value
// of more than a megabyte or a record of more than 16 MB. A last record without <EOR> still counts
// when it has fields. A UTF-16 file is refused.
class AdiReader {
public:
    // The bytes must outlive the reader. Throws std::runtime_error when they are UTF-16.
    explicit AdiReader(std::string_view bytes);
    // Throws std::runtime_error ("cannot read PATH: why") when the file cannot be read, is UTF-16
    // or holds more than `largest` bytes, then or in next().
    AdiReader(const QString& path, qint64 largest);

    enum class Read { Record, End };

    // Reads the next record into record, reusing its storage.
    Read next(AdiRecord& record);
    // The bytes read so far, and all of them: the progress of a reader of a large file.
    qint64 position() const { return m_window.offset() + qint64(m_pos); }
    qint64 size() const { return m_window.sourceSize(); }
    // The values of the records read so far that were read as Latin-1.
    qint64 latin1Values() const { return m_latin1Values; }

private:
    enum class Scan { Record, End, NeedMore };
    enum class Tag { None, WellFormed, NotKnownYet };
    struct Overrun;

    void start();
    Scan scan(AdiRecord& record);
    bool skipToEnd();
    std::size_t valueEnd(std::size_t start, std::size_t length) const;
    Tag tagAt(std::size_t open) const;
    Overrun overrun(std::size_t start, std::size_t end) const;

    ByteWindow m_window;
    // Where scanning goes on, in the window.
    std::size_t m_pos = 0;
    qint64 m_records = 0;
    // Whether the record being scanned has its first field: it is kept from there when the
    // window slides.
    bool m_inRecord = false;
    qint64 m_latin1InRecord = 0;
    qint64 m_latin1Values = 0;
    // A length past the end of the file leaves nothing after it that can be trusted.
    bool m_finished = false;
    // After a record too long to hold, what follows up to its <EOR> is passed over unread.
    bool m_skippingToEnd = false;
};

// A value as text and in UTF-8, by its encoding: UTF-8 values and ASCII ones are the bytes
// themselves, Latin-1 ones have their characters written into storage.
QString adiText(std::string_view value, bool latin1);
std::string_view adiUtf8(std::string_view value, bool latin1, std::string& storage);
// Whether bytes a value came from are read as Latin-1: they have a byte past ASCII and are not UTF-8.
bool adiIsLatin1(std::string_view value);

// Whether an ADIF name read from a file is the given upper-case name, whatever the case it was
// written in. Inline: every field of every record is named through it.
inline bool adiNameIs(std::string_view name, std::string_view upperName)
{
    if (name.size() != upperName.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upperName[i])
            return false;
    }
    return true;
}
// Whether the bytes are valid UTF-8.
bool isValidUtf8(std::string_view bytes);
