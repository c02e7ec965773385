#pragma once

#include "table.h"

#include <vector>

namespace sampledata::schema {

// The column layout of the published radio database. Order and spelling matter: the app and older
// readers address these columns by name exactly as written here.
const TableSchema& radioid();
const TableSchema& hamvoip();
const TableSchema& dapnet();
const TableSchema& rptrs();
const TableSchema& nxdn();
const TableSchema& radioidmaps();
const TableSchema& hackerspaces();
const TableSchema& repeaterbookmaps();

// In creation order.
std::vector<const TableSchema*> all();

} // namespace sampledata::schema
