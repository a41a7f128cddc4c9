// The item kinds a container kind yields, read from its pair-list cell.
#include "DataConfig/ContainerConfig.h"

#include "DataConfig/ConfigCellError.h"
#include "Tools/Parse/ParseToDictionary.h"

void ContainerConfig::Init() {
    try {
        outputItemTypeDict = ParseToDictionary::Parse<ItemType, float>(outputItemTypeString);
    } catch (const ParseError& error) {
        throw ConfigCellError("outputItemTypeString", error.what());
    }
}
