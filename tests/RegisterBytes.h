#pragma once

#include "ComuneRegister.h"

#include <QByteArray>
#include <QList>

// A made-up register of places for a window's test, its records as
// cdcmn.cff stores them.
struct RegisterEntry
{
    const char *name; // Windows-1252, as the register stores it
    const char *province;
    const char *code;
};

inline QByteArray RegisterBytes(const QList<RegisterEntry> &entries)
{
    QByteArray bytes;
    for (const RegisterEntry &entry : entries) {
        TComuneRecord record;
        record.Name = entry.name;
        record.Province = entry.province;
        record.Code = entry.code;
        const TComuneRecord::Bytes raw = record.toBytes();
        bytes.append(reinterpret_cast<const char *>(raw.data()), static_cast<qsizetype>(raw.size()));
    }
    return bytes;
}
