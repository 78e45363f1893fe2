#include "hid/CollectionCaps.h"

#include <algorithm>

namespace {

// Distinct and ascending: the class driver's caps come in no order worth keeping.
std::vector<quint8> idsOf(std::vector<quint8> ids, int reportBytes)
{
    // One byte is the id's: a report of that alone carries nothing.
    if (reportBytes <= 1)
        return {};
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace

ReportDescriptor reportDescriptorOf(const CollectionCaps &caps)
{
    ReportDescriptor d;
    ReportDescriptor::Application a;
    a.usagePage = caps.usagePage;
    a.usage = caps.usage;
    a.inputIds = idsOf(caps.inputIds, caps.inputReportBytes);
    a.outputIds = idsOf(caps.outputIds, caps.outputReportBytes);
    for (quint8 id : a.inputIds)
        d.reports[id].inputBits = (caps.inputReportBytes - 1) * 8;
    for (quint8 id : a.outputIds)
        d.reports[id].outputBits = (caps.outputReportBytes - 1) * 8;
    d.numbered = std::any_of(d.reports.begin(), d.reports.end(), [](const auto &r) { return r.first != 0; });
    d.applications.push_back(std::move(a));
    return d;
}
