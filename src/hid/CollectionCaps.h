#pragma once

#include "hid/ReportDescriptor.h"

#include <QtGlobal>

#include <vector>

// What Windows tells of one top-level collection: Windows lists every
// top-level collection as a device of its own and hands out no report
// descriptor, only the class driver's reading of it (HidP_GetCaps, and the
// ReportID of each input and output item from HidP_GetButtonCaps and
// HidP_GetValueCaps).
struct CollectionCaps {
    quint16 usagePage = 0;
    quint16 usage = 0;
    // InputReportByteLength and OutputReportByteLength: the collection's
    // longest report of that kind with one byte for its id (there even when
    // the reports are not numbered), 0 when it has none.
    int inputReportBytes = 0;
    int outputReportBytes = 0;
    // The report ids of its input and output items, in any order and
    // repeated; 0 when the reports are not numbered.
    std::vector<quint8> inputIds;
    std::vector<quint8> outputIds;
};

// The collection as a descriptor of one application collection, so that the
// command interface and its reports are chosen as from a descriptor read on
// Linux. Windows reads and writes every report of a collection at the
// collection's longest length, so each id gets that length. Ids come in
// ascending order; a kind of report with no length, or no id, is taken for
// absent.
ReportDescriptor reportDescriptorOf(const CollectionCaps &caps);
