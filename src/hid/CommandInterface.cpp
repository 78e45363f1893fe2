/*
 * Sorts the interfaces by interface number, stably, so equal numbers keep their given order, and
 * rates each one as Vendor, Fallback or None. It returns every Vendor interface, or every Fallback
 * one when there is no Vendor. Each CommandInterface keeps its index into the original list, not
 * its sorted place.
 */
#include "hid/CommandInterface.h"

#include <algorithm>
#include <numeric>

namespace {

enum class Fit { None, Fallback, Vendor };

struct Candidate {
    Fit fit = Fit::None;
    CommandReports reports;
};

Candidate fromDescriptor(const ReportDescriptor &d)
{
    const auto &apps = d.applications;
    for (const ReportDescriptor::Application &a : apps) {
        // A vendor application counts only if commandReportsOf finds reports in it; otherwise the
        // search goes on.
        if (isVendorPage(a.usagePage)) {
            if (const auto r = commandReportsOf(d, a))
                return {Fit::Vendor, *r};
        }
    }
    const bool input = std::any_of(apps.begin(), apps.end(), [](const ReportDescriptor::Application &a) {
        return isInputUsage(a.usagePage, a.usage);
    });
    // Any input-usage application rules the whole interface out of the fallback, whatever its
    // other applications are.
    if (!input) {
        for (const ReportDescriptor::Application &a : apps) {
            if (const auto r = commandReportsOf(d, a))
                return {Fit::Fallback, *r};
        }
    }
    return {};
}

Candidate fromUsages(const std::vector<std::pair<quint16, quint16>> &usages)
{
    bool vendor = false, input = false;
    for (const auto &[page, usage] : usages) {
        vendor = vendor || isVendorPage(page);
        input = input || isInputUsage(page, usage);
    }
    // Usages carry no reports, so the candidate holds default CommandReports. Here a vendor page
    // wins even beside an input usage, unlike the descriptor path, where a vendor application also
    // needs reports.
    return {vendor ? Fit::Vendor : input ? Fit::None : Fit::Fallback, CommandReports{}};
}

}  // namespace

std::vector<CommandInterface> commandInterfaces(const std::vector<HidInterface> &interfaces)
{
    std::vector<size_t> order(interfaces.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return interfaces[a].interfaceNumber < interfaces[b].interfaceNumber; });
    std::vector<CommandInterface> vendor, fallback;
    for (size_t i : order) {
        const HidInterface &h = interfaces[i];
        const Candidate c = h.descriptor ? fromDescriptor(*h.descriptor) : fromUsages(h.usages);
        if (c.fit == Fit::Vendor)
            vendor.push_back({i, c.reports, bool(h.descriptor)});
        else if (c.fit == Fit::Fallback)
            fallback.push_back({i, c.reports, bool(h.descriptor)});
    }
    return vendor.empty() ? fallback : vendor;
}
