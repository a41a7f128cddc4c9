// The item kinds a container kind yields, read from its pair-list cell.
#include "DataConfig/ContainerConfig.h"

#include "Tools/Parse/ParseToDictionary.h"

void ContainerConfig::Init() {
    outputItemTypeDict = ParseToDictionary::Parse<ItemType, float>(outputItemTypeString);
}
