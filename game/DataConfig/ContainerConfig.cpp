// The item kinds a container kind yields, read from its pair-list cell.
#include "DataConfig/ContainerConfig.h"

#include "DataConfig/ConfigCellError.h"
#include "DataConfig/ConfigReadReport.h"
#include "Tools/Parse/ParseToDictionary.h"

void ContainerConfig::Init() {
    try {
        outputItemTypeDict = ParseToDictionary::Parse<ItemType, float>(outputItemTypeString);
    } catch (const ParseError& error) {
        throw ConfigCellError("outputItemTypeString", error.what());
    }
    // Such a container could never yield anything.
    if (outputItemTypeDict.Count() == 0)
        ConfigReadReport::Report("outputItemTypeString", outputItemTypeString,
                                 "没有任何物品种类（\"" + outputItemTypeString + "\"），该容器搜不出物品");
}
