#pragma once

#include <QByteArray>
#include <QString>

// A FIFO made for a test, with its reading end open: a writer that opens it does not wait, and what
// it wrote is read once it has closed. Reading never waits either, so a writer that never came
// leaves an empty result instead of a hung test.
class FifoReader {
public:
    explicit FifoReader(const QString& path);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool isValid() const { return m_fd >= 0; }
    QByteArray readAll();

private:
    int m_fd = -1;
};

bool isFifo(const QString& path);
bool isCharacterDevice(const QString& path);

// A device that refuses every write as full: a node of its own in the folder where the test may make
// one, so a fault that replaced it would not touch the system's /dev/full; that one otherwise.
QString fullDevice(const QString& folder);
