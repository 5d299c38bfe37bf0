<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="walls" tilewidth="16" tileheight="16" tilecount="4" columns="2">
 <image source="walls_not_shipped.png" width="32" height="32"/>
 <tile id="0">
  <properties>
   <property name="Wall" type="bool" value="false"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="Wall" value=""/>
   <property name="Cost" type="int" value="3"/>
  </properties>
 </tile>
</tileset>
