// The hidapi functions HidapiDriver calls, as hidapi 0.14 declares them, for
// the test double of hidapi (HidapiDouble.cpp). Tests build the driver's own
// sources against this header instead of the installed one.
#pragma once

#include <stddef.h>
#include <wchar.h>

#define HID_API_VERSION_MAJOR 0
#define HID_API_VERSION_MINOR 14
#define HID_API_VERSION_PATCH 0
#define HID_API_MAKE_VERSION(mj, mn, p) (((mj) << 24) | ((mn) << 8) | (p))
#define HID_API_VERSION HID_API_MAKE_VERSION(HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR, HID_API_VERSION_PATCH)
// The largest report descriptor hidapi hands out; the driver's tests report a descriptor over 4096
// bytes as a problem, while one of exactly 4096 is still used.
#define HID_API_MAX_REPORT_DESCRIPTOR_SIZE 4096

#ifdef __cplusplus
extern "C" {
#endif

// Left incomplete here, so the driver only ever holds pointers to a device.
struct hid_device_;
typedef struct hid_device_ hid_device;

typedef enum { HID_API_BUS_UNKNOWN = 0x00, HID_API_BUS_USB = 0x01 } hid_bus_type;

struct hid_device_info {
    char *path;
    unsigned short vendor_id;
    unsigned short product_id;
    wchar_t *serial_number;
    unsigned short release_number;
    wchar_t *manufacturer_string;
    wchar_t *product_string;
    unsigned short usage_page;
    unsigned short usage;
    int interface_number;
    // Enumeration returns a singly linked list ending at null; it is released in one call with
    // hid_free_enumeration.
    struct hid_device_info *next;
    hid_bus_type bus_type;
};

int hid_init(void);
int hid_exit(void);
struct hid_device_info *hid_enumerate(unsigned short vendor_id, unsigned short product_id);
void hid_free_enumeration(struct hid_device_info *devs);
hid_device *hid_open_path(const char *path);
// In hidapi, data[0] carries the report id (0 when the device uses none); the call returns the
// bytes written, or -1 on failure.
int hid_write(hid_device *dev, const unsigned char *data, size_t length);
// In hidapi, returns the bytes read, 0 when nothing arrives within the timeout, or -1 on failure.
int hid_read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds);
int hid_get_report_descriptor(hid_device *dev, unsigned char *buf, size_t buf_size);
void hid_close(hid_device *dev);
const wchar_t *hid_error(hid_device *dev);

#ifdef __cplusplus
}
#endif
