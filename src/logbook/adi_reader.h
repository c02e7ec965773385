#pragma once

#include <QString>
#include <QtGlobal>
#include <string_view>
#include <vector>

// How the bytes of an ADI file's values are to be read as text.
enum class AdiEncoding { Utf8, Latin1 };

// One field as it stands in the file: name and value are views into the file's bytes.
struct AdiField {
    std::string_view name;
    std::string_view value;
    // Bytes before the field's '<' in the file.
    qint64 offset = 0;
};

// One record as read: its place in the file and its fields in file order.
struct AdiRecord {
    // 1 for the first record of the file.
    qint64 number = 0;
    // Bytes before the record's first field.
    qint64 offset = 0;
    std::vector<AdiField> fields;
    // Why the record could not be read whole (a length running past the end of the file), and
    // where; empty when it was read whole.
    QString damage;
    qint64 damageOffset = 0;
};

// Reads the records of an ADI file from its bytes, one at a time, without copying them.
//
// What it accepts is what programs write, not only what ADIF prescribes: a UTF-8 byte order mark;
// a header ending in <EOH> or none at all (fields met before an <EOH> that precedes every <EOR>
// are the header's); tags and <EOR> in any case; a data-type letter after the length, of any kind;
// CRLF or LF, and any text between fields, which is skipped. A file that is not valid UTF-8 is
// Latin-1. Lengths count bytes, as ADIF says; a writer that counted characters is recognised in a
// UTF-8 value where the byte count would cut a character in two or leave the rest of the value
// standing before the next tag, and the value is then taken by its characters. A last record
// without <EOR> still counts when it has fields.
class AdiReader {
public:
    // The bytes must outlive the reader.
    explicit AdiReader(std::string_view bytes);

    AdiEncoding encoding() const { return m_encoding; }
    // Reads the next record into record, reusing its storage; false when none is left.
    bool next(AdiRecord& record);
    // The bytes read so far, and all of them: the progress of a reader of a large file.
    qint64 position() const { return qint64(m_pos); }
    qint64 size() const { return qint64(m_bytes.size()); }

    // A value as text, by the file's encoding.
    QString text(std::string_view value) const;
    // A value in UTF-8, appended to out: the value itself when the file is UTF-8.
    void appendUtf8(std::string& out, std::string_view value) const;

private:
    std::size_t valueEnd(std::size_t start, std::size_t length) const;

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    AdiEncoding m_encoding;
    qint64 m_records = 0;
};

// Whether an ADIF name read from a file is the given upper-case name, whatever the case it was
// written in.
bool adiNameIs(std::string_view name, std::string_view upperName);
// Whether the bytes are valid UTF-8.
bool isValidUtf8(std::string_view bytes);
