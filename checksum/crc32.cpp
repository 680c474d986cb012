#include "checksum/crc32.h"

#include "checksum/crc32_reference.h"

void CCrc32::Update(const unsigned char* data, unsigned length) {
    value = Crc32UpdateReference(value, data, length);
}
